// A process that saves one file, for tests that kill a save part way or save as another user:
//   qz_save_harness PATH TEXT
// Writes nothing before the save; then prints SAVED, or REFUSED and the reason.
#include <QByteArray>
#include <QString>
#include <cstdio>

#include "services/file_io.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  IgnoreFileSizeLimitSignal();
  QString error;
  const bool saved = WriteWholeFile(QString::fromLocal8Bit(argv[1]), QByteArray(argv[2]), &error);
  std::printf(saved ? "SAVED\n" : "REFUSED %s\n", error.toUtf8().constData());
  return saved ? 0 : 1;
}
