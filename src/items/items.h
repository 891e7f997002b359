#pragma once
// Items: decoding item codes into the item record and names, and the item list.
namespace tv {
void ICAL();   // TT_ITEM -> I
void INAME();  // TT_ITEM -> SNs(0)
void IHYJ();   // TT_CHAR's eight slots on rows 6 to 9
}  // namespace tv
