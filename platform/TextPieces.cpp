#include "TextPieces.h"

#include <cstddef>

namespace Platform {

std::string_view Copy(std::string_view Text, int64_t Index, int64_t Count) {
  // Text's length fits int64_t, so none of these comparisons can wrap.
  const int64_t from = Index < 1 ? 0 : Index - 1;
  const auto length = static_cast<int64_t>(Text.size());
  if (Count <= 0 || from >= length)
    return {};
  return Text.substr(static_cast<std::size_t>(from),
                     static_cast<std::size_t>(Count < length - from ? Count : length - from));
}

int64_t Pos(std::string_view Needle, std::string_view Text) {
  const std::size_t at = Text.find(Needle);
  return at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
}

std::string_view Trim(std::string_view Text) {
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!Text.empty() && isBlank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && isBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

}  // namespace Platform
