/*
 * Parses import XML with pugixml, keeping blank-only character data, and turns the parser's byte
 * offsets into line numbers for fault reports and for node positions.
 */
#include "tools/import/xml.h"

#include <algorithm>

namespace selin {

bool loadImportXml(pugi::xml_document& doc, std::string_view xml, int& line, std::string& detail) {
  pugi::xml_parse_result r = doc.load_buffer(
      xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  if (r) return true;
  line = LineIndex(xml).lineOf(size_t(std::max<ptrdiff_t>(0, r.offset)));
  detail = r.description();
  return false;
}

int lineOfNode(const LineIndex& lines, const pugi::xml_node& n) {
  ptrdiff_t off = n.offset_debug();
  // A negative offset means the parser kept no position, so the line is 0.
  return off < 0 ? 0 : lines.lineOf(size_t(off));
}

}  // namespace selin
