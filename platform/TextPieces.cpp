#include "TextPieces.h"

#include <cstddef>

namespace Platform {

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
