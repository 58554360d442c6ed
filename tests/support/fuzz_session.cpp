#include "support/fuzz_session.h"

#include <optional>
#include <string_view>

#include "platform/key_decoder.h"
#include "support/session.h"

namespace testing_support {

int RunFuzzedSession(const uint8_t* data, std::size_t size) {
  return RunFuzzedSession(data, size, requests::DialogueRequest{}).status;
}

FuzzedRun RunFuzzedSession(const uint8_t* data, std::size_t size,
                           const requests::DialogueRequest& options) {
  Session session;
  session.options = options;
  platform::KeyDecoder decoder;
  const platform::KeyDecoder::Time start{0};
  decoder.Feed(std::string_view(reinterpret_cast<const char*>(data), size), start);
  // Long after the last byte: every held-back sequence is decided.
  const platform::KeyDecoder::Time later = start + 10 * platform::KeyDecoder::kEscapeTimeout;
  while (std::optional<console::Key> key = decoder.Next(later)) {
    session.device.Press(*key);
  }
  // Every printed report also fails once, part way, in some sessions.
  if (size > 0 && data[0] % 7 == 0) {
    session.printer.FailAfterLines(data[size - 1] % 16);
  }
  const int status = session.Run();
  return {status, session.Transcript()};
}

}  // namespace testing_support
