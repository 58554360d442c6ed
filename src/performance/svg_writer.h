// SvgWriter: a small writer of SVG documents, the few elements a chart
// needs (rectangles, lines, polylines, circles and text) with their
// attributes, coordinates in pixels to two decimal places and text escaped
// for XML.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace performance {

struct SvgPoint {
  double x = 0.0;
  double y = 0.0;
};

struct SvgStroke {
  std::string_view colour = "#000000";
  double width = 1.0;
  std::string_view dash = {};  // "4 3"; empty for a solid line
};

enum class TextAnchor { kStart, kMiddle, kEnd };

class SvgWriter {
 public:
  SvgWriter(double width, double height);

  void Rect(double x, double y, double width, double height, std::string_view fill);
  void Line(SvgPoint from, SvgPoint to, const SvgStroke& stroke);
  void Polyline(const std::vector<SvgPoint>& points, const SvgStroke& stroke);
  void Circle(SvgPoint centre, double radius, std::string_view fill);
  // Text with its baseline at the point; turned by degrees about it.
  void Text(SvgPoint at, std::string_view text, TextAnchor anchor, double size,
            double degrees = 0.0);

  // The whole document; the writer is done with after it.
  std::string Finish();

 private:
  std::string out_;
};

}  // namespace performance
