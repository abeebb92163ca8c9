#pragma once
// The keyword searches over the dictionary's rows.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "dictionary/core/dictionary_db.h"

namespace dictionary {
// Lower case, one character at a time, so that a text keeps its length.
QString LowerText(const QString& text);
// The text without its asterisks.
QString StripWildcards(const QString& text);

// The search box's derived texts.
QString SearchTerm(const QString& boxText);     // trimmed of blanks, lower case
QString SearchPattern(const QString& boxText);  // lower case, untrimmed, no asterisks

// The searches lower each row's Key as LowerText does, one row at a time: no lowered copy of
// the dictionary is kept.
// Exact search: Keys that begin with the term, which is in lower case already (an empty term
// matches every row). In row order.
QStringList ExactKeys(const QList<DictionaryRow>& rows, const QString& term);
// Wildcard search: non-empty Keys that hold the pattern, which is in lower case already (an
// empty pattern matches every non-empty Key). In row order.
QStringList WildcardKeys(const QList<DictionaryRow>& rows, const QString& pattern);
QStringList AllKeys(const QList<DictionaryRow>& rows);
// The Link of the first row whose whole Key equals the keyword in any letter case.
std::optional<QString> FindLink(const QList<DictionaryRow>& rows, const QString& keyword);
}  // namespace dictionary
