/*
 * Builds an SVG document by appending to one string, out_. The constructor writes the XML header
 * and the opening svg tag, each drawing method adds one complete element, and Finish adds the
 * closing tag and hands the string over. Elements stay in call order and SVG paints later ones
 * over earlier ones, so a background has to be drawn first.
 */
#include "performance/svg_writer.h"

#include <cstdio>
#include <utility>

namespace performance {

namespace {

std::string Number(double value) {
  char text[32];
  // Adding 0.0 turns a negative zero into a positive one, which prints as 0.00 rather than -0.00.
  std::snprintf(text, sizeof text, "%.2f", value + 0.0);
  return text;
}

// Works in a single pass over the input, so the ampersands of the entities it writes are not
// escaped again: "a<b & c" becomes "a&lt;b &amp; c".
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out.append("&amp;");
        break;
      case '<':
        out.append("&lt;");
        break;
      case '>':
        out.append("&gt;");
        break;
      case '"':
        out.append("&quot;");
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

void AppendStroke(std::string& out, const SvgStroke& stroke) {
  // The leading space parts this from the attribute before it. Without fill="none" a polyline
  // would be filled with SVG's default black. The colour and the dash are copied as given, so they
  // must already be fit for an attribute value.
  out.append(" fill=\"none\" stroke=\"")
      .append(stroke.colour)
      .append("\" stroke-width=\"")
      .append(Number(stroke.width))
      .append("\" stroke-linejoin=\"round\" stroke-linecap=\"round\"");
  if (!stroke.dash.empty()) {
    out.append(" stroke-dasharray=\"").append(stroke.dash).append("\"");
  }
}

std::string_view AnchorName(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::kStart:
      return "start";
    case TextAnchor::kMiddle:
      return "middle";
    case TextAnchor::kEnd:
      return "end";
  }
  return "start";
}

}  // namespace

// The viewBox repeats the width and height, which makes one drawing unit one pixel. The font
// family set on the root is inherited by the text elements.
SvgWriter::SvgWriter(double width, double height) {
  out_.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
      .append("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"")
      .append(Number(width))
      .append("\" height=\"")
      .append(Number(height))
      .append("\" viewBox=\"0 0 ")
      .append(Number(width))
      .append(" ")
      .append(Number(height))
      .append("\" font-family=\"DejaVu Sans, sans-serif\">\n");
}

void SvgWriter::Rect(double x, double y, double width, double height, std::string_view fill) {
  out_.append("<rect x=\"")
      .append(Number(x))
      .append("\" y=\"")
      .append(Number(y))
      .append("\" width=\"")
      .append(Number(width))
      .append("\" height=\"")
      .append(Number(height))
      .append("\" fill=\"")
      .append(fill)
      .append("\"/>\n");
}

void SvgWriter::Line(SvgPoint from, SvgPoint to, const SvgStroke& stroke) {
  out_.append("<line x1=\"")
      .append(Number(from.x))
      .append("\" y1=\"")
      .append(Number(from.y))
      .append("\" x2=\"")
      .append(Number(to.x))
      .append("\" y2=\"")
      .append(Number(to.y))
      .append("\"");
  AppendStroke(out_, stroke);
  out_.append("/>\n");
}

// Points are written as x,y pairs with a space between them, such as "1.00,2.00 3.00,4.00"; no
// points leave an empty list.
void SvgWriter::Polyline(const std::vector<SvgPoint>& points, const SvgStroke& stroke) {
  out_.append("<polyline points=\"");
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) {
      out_.push_back(' ');
    }
    out_.append(Number(points[i].x)).append(",").append(Number(points[i].y));
  }
  out_.append("\"");
  AppendStroke(out_, stroke);
  out_.append("/>\n");
}

void SvgWriter::Circle(SvgPoint centre, double radius, std::string_view fill) {
  out_.append("<circle cx=\"")
      .append(Number(centre.x))
      .append("\" cy=\"")
      .append(Number(centre.y))
      .append("\" r=\"")
      .append(Number(radius))
      .append("\" fill=\"")
      .append(fill)
      .append("\"/>\n");
}

void SvgWriter::Text(SvgPoint at, std::string_view text, TextAnchor anchor, double size,
                     double degrees) {
  out_.append("<text x=\"")
      .append(Number(at.x))
      .append("\" y=\"")
      .append(Number(at.y))
      .append("\" font-size=\"")
      .append(Number(size))
      .append("\" text-anchor=\"")
      .append(AnchorName(anchor))
      .append("\"");
  // The rotation is given the text's own point as its centre, since SVG would otherwise turn it
  // about the origin. The y axis points down, so positive degrees turn clockwise.
  if (degrees != 0.0) {
    out_.append(" transform=\"rotate(")
        .append(Number(degrees))
        .append(" ")
        .append(Number(at.x))
        .append(" ")
        .append(Number(at.y))
        .append(")\"");
  }
  out_.append(">").append(Escaped(text)).append("</text>\n");
}

std::string SvgWriter::Finish() {
  out_.append("</svg>\n");
  // Returning a member would copy it; the move passes the buffer on and leaves out_ with no
  // content to rely on.
  return std::move(out_);
}

}  // namespace performance
