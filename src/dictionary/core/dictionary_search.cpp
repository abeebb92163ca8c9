#include "dictionary/core/dictionary_search.h"

#include <algorithm>

#include "services/text_rules.h"

namespace dictionary {
namespace {
// Lowers n units of text into out, one character at a time: a surrogate pair is lowered as one
// character when its lower case is outside the first plane too, any other unit alone when its
// lower case is inside it. Everything else stays as it is, so the text keeps its length.
void lowerUnits(const QChar* text, QChar* out, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i) {
    if (const char16_t c = text[i].unicode(); c < 0x80) {
      out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
      continue;
    }
    if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
      const char32_t lower = QChar::toLower(QChar::surrogateToUcs4(text[i], text[i + 1]));
      const bool outside = QChar::requiresSurrogates(lower);
      out[i] = outside ? QChar(QChar::highSurrogate(lower)) : text[i];
      out[i + 1] = outside ? QChar(QChar::lowSurrogate(lower)) : text[i + 1];
      ++i;
      continue;
    }
    const char32_t lower = QChar::toLower(char32_t(text[i].unicode()));
    out[i] = QChar::requiresSurrogates(lower) ? text[i] : QChar(char16_t(lower));
  }
}

// Row Keys in lower case, one at a time, in a buffer that the next Key reuses.
class KeyLowerer {
 public:
  // The first `length` units of LowerText(key), or all of it where the Key is shorter. One unit
  // more is lowered than is given, so that a surrogate pair across the end is lowered whole.
  QStringView lower(const QString& key, qsizetype length) {
    const qsizetype n = std::min(key.size(), length + 1);
    buffer_.resize(n);
    lowerUnits(key.constData(), buffer_.data(), n);
    return QStringView(buffer_).first(std::min(n, length));
  }
  QStringView lower(const QString& key) { return lower(key, key.size()); }

  // Whether LowerText(key) begins with the term, which is in lower case. Keys are compared unit
  // by unit while they are plain ASCII, mostly ending at the first unit.
  bool beginsWith(const QString& key, const QString& term) {
    if (key.size() < term.size()) return false;
    const QChar* k = key.constData();
    const QChar* t = term.constData();
    for (qsizetype i = 0; i < term.size(); ++i) {
      const char16_t c = k[i].unicode();
      if (c >= 0x80) return lower(key, term.size()) == term;
      if ((c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) != t[i].unicode()) return false;
    }
    return true;
  }

 private:
  QString buffer_;
};
}  // namespace

QString LowerText(const QString& text) {
  QString out(text.size(), Qt::Uninitialized);
  lowerUnits(text.constData(), out.data(), text.size());
  return out;
}

QString StripWildcards(const QString& text) {
  QString out = text;
  out.remove(QLatin1Char('*'));
  return out;
}

QString SearchTerm(const QString& boxText) { return LowerText(TrimBlanks(boxText)); }
QString SearchPattern(const QString& boxText) { return StripWildcards(LowerText(boxText)); }

QStringList ExactKeys(const QList<DictionaryRow>& rows, const QString& term) {
  QStringList keys;
  KeyLowerer lowered;
  for (const DictionaryRow& row : rows)
    if (lowered.beginsWith(row.Key, term)) keys.append(row.Key);
  return keys;
}

QStringList WildcardKeys(const QList<DictionaryRow>& rows, const QString& pattern) {
  QStringList keys;
  KeyLowerer lowered;
  for (const DictionaryRow& row : rows)
    if (!row.Key.isEmpty() && row.Key.size() >= pattern.size() && lowered.lower(row.Key).contains(pattern))
      keys.append(row.Key);
  return keys;
}

QStringList AllKeys(const QList<DictionaryRow>& rows) {
  QStringList keys;
  keys.reserve(rows.size());
  for (const DictionaryRow& row : rows) keys.append(row.Key);
  return keys;
}

std::optional<QString> FindLink(const QList<DictionaryRow>& rows, const QString& keyword) {
  const QString lower = LowerText(keyword);
  KeyLowerer lowered;
  for (const DictionaryRow& row : rows)
    if (row.Key.size() == lower.size() && lowered.lower(row.Key) == lower) return row.Link;
  return std::nullopt;
}
}  // namespace dictionary
