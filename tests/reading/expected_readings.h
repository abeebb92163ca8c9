#pragma once
// Comprehensive readings worked out by hand from the reading's rules, with the words each
// section opens with taken from the reading's text tables: an oracle that owes nothing to the
// code that builds the report.
#include <QString>
#include <vector>

namespace readingtest {

struct ExpectedSection {
  const char* heading;  // the heading literal
  const char* number;   // what follows it on the heading line
  int breaks;           // line breaks after the heading line
  // The first follows the heading's line breaks at once; each further one begins a line later
  // in the section, in this order (a leading line break asks for an empty line before it).
  std::vector<const char*> lines;
};

struct ExpectedReading {
  QString header;  // the name and date lines with their two line breaks
  std::vector<ExpectedSection> sections;
};

// JOHN, no middle name, SMITH, born 6 August 1979, read on 15 March 2024.
const ExpectedReading& JohnSmith();
// MARY, no middle name, "SMITH " (a blank after it), born 6 August 1979, read on 15 March 2024.
const ExpectedReading& MarySmith();

// The report (CR LF or LF line ends): the header, three line breaks, each section down to its
// footer line and four line breaks, then two line breaks.
void ExpectComprehensiveReading(QString text, const ExpectedReading& expected);

}  // namespace readingtest
