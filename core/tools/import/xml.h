// The XML documents of the import (OSIS Bibles, Strong's lexicon) are read with pugixml, keeping
// character data that is only blanks (it separates words), and report faults by line.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "tools/import/osis.h"

namespace selin {

// Parses UTF-8 `xml` into `doc`. On a fault returns false with the 1-based line of the fault in
// `line` and the parser's description in `detail`.
bool loadImportXml(pugi::xml_document& doc, std::string_view xml, int& line, std::string& detail);

// The line of node `n` of the document `lines` indexes; 0 when the parser kept no offset.
int lineOfNode(const LineIndex& lines, const pugi::xml_node& n);

}  // namespace selin
