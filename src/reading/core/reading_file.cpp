/*
 * Converts a Person's six text fields to and from the saved byte layout, and reads or writes that
 * layout through the file services. ToBytes and FromBytes both walk the fields in the order given
 * by Fields, so each line lands back in the field it came from.
 */
#include "reading/core/reading_file.h"

#include "services/file_io.h"

#include <QFile>

#include "services/text_codec.h"

namespace reading {

namespace {

// Both overloads must list the same six fields in the same order, or a read would fill the wrong
// fields.
QList<const QString*> Fields(const Person& p) {
  return {&p.firstName, &p.middleName, &p.lastName, &p.monthName, &p.day, &p.year};
}
QList<QString*> Fields(Person& p) {
  return {&p.firstName, &p.middleName, &p.lastName, &p.monthName, &p.day, &p.year};
}
}  // namespace

QByteArray ReadingFile::ToBytes(const Person& person) {
  QByteArray out;
  for (const QString* field : Fields(person)) {
    out += EncodeBytes(ansi::fromUnicode(*field));
    out += "\r\n";
  }
  return out;
}

Person ReadingFile::FromBytes(const QByteArray& bytes) {
  // The limit of 6 makes SplitLines stop splitting once six lines are collected; fields with no
  // line stay default-constructed.
  const QList<QByteArray> lines = SplitLines(bytes, 6);

  Person person;
  const QList<QString*> fields = Fields(person);
  for (int i = 0; i < 6 && i < lines.size(); ++i) *fields[i] = ansi::toUnicode(DecodeBytes(lines[i]));
  return person;
}

bool ReadingFile::Write(const QString& path, const Person& person, QString* error) {
  return WriteWholeFile(path, ToBytes(person), error);
}

std::optional<Person> ReadingFile::Read(const QString& path) {
  const std::optional<QByteArray> bytes = ReadFileHead(path);
  if (!bytes) return std::nullopt;
  return FromBytes(*bytes);
}

bool ReadingFile::HasReadingExtension(const QString& path) {
  return path.endsWith(QLatin1String("num"), Qt::CaseInsensitive);
}

LostCharacters ReadingFile::UnsavableCharacters(const Person& person) {
  QString all;
  // The fields are joined first, so each lost character is reported once even when several fields
  // contain it.
  for (const QString* field : Fields(person)) all += *field;
  return CharactersLostByEncoding(all);
}

}  // namespace reading
