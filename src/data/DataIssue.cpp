/*
 * Writes an issue as one line of text, leaving out the parts of its place that are not known.
 */
#include "data/DataIssue.h"

std::string DataIssue::ToString() const {
  std::string text = sheet;
  // Row 0 stands for the whole sheet, so key and line are dropped with it.
  if (row > 0) {
    text += " row " + std::to_string(row);
    std::string place;
    if (!key.empty()) place = "key " + key;
    if (line > 0) place += (place.empty() ? "" : ", ") + std::string("line ") + std::to_string(line);
    if (!place.empty()) text += " (" + place + ")";
  }
  if (!column.empty()) text += " column " + column;
  text += ": " + message;
  return text;
}
