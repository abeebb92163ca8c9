// Timings of the dictionary over generated files: qz_bench_dictionary WORKDIR N...
// For each N: the raw floors (reading every row, INSERT OR IGNORE of an update), the frame's
// load with its keyword list, the searches, and the merge of an update of N rows, half new.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dictionary/internet_connection.h"
#include "dictionary/core/dictionary_store.h"
#include "dictionary/core/dictionary_merge.h"
#include "dictionary/frm_mdi.h"
#include "dictionary/frm_numerology_dictionary_main.h"
#include "dictionary/web_view_loader.h"
#include "services/seams.h"
#include "ui/seams.h"

using namespace dictionary;

namespace {
// Elapsed nanoseconds divided by 1e6, so the result keeps fractions of a millisecond.
double ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Runs f `runs` times and returns the sorted value at index size/2: the middle one for odd counts
// (5 runs give index 2), the upper middle one for even counts. `runs` must be at least 1, since
// index 0 of an empty vector is read otherwise.
template <class F>
double median(int runs, F f) {
  std::vector<double> v;
  for (int i = 0; i < runs; ++i) v.push_back(f());
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

sqlite3* openKeyed(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_open(QFile::encodeName(path).constData(), &db);
  sqlite3_key(db, kDictionaryPassword, int(strlen(kDictionaryPassword)));
  sqlite3_exec(db, "PRAGMA cipher_page_size = 4096; PRAGMA kdf_iter = 4000", nullptr, nullptr, nullptr);
  return db;
}

// The timing covers the open, the keying and the full scan. Key and Link are fetched as text in
// each row so that their conversion is counted.
double rawRead(const QString& path) {
  QElapsedTimer t;
  t.start();
  sqlite3* db = openKeyed(path);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT Key, Link, Names FROM numerology ORDER BY rowid", -1, &st, nullptr);
  qint64 n = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    sqlite3_column_text(st, 0);
    sqlite3_column_text(st, 1);
    ++n;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return ms(t);
}

// Each run works on a fresh copy of the dictionary. The unique index on Link, built before the
// timer starts, is what lets INSERT OR IGNORE skip the update's links that are already present.
double rawInsert(const QString& dict, const QString& update, const QString& work) {
  const QString copy = work + "/raw-target.dll";
  QFile::remove(copy);
  QFile::copy(dict, copy);
  sqlite3* prep = openKeyed(copy);
  sqlite3_exec(prep, "CREATE UNIQUE INDEX link ON numerology(Link)", nullptr, nullptr, nullptr);
  sqlite3_close(prep);
  // The rows to insert, read beforehand.
  std::vector<std::string> keys, links;
  // The update's rows are read into memory first, so the timed part holds only the inserts.
  sqlite3* src = openKeyed(update);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(src, "SELECT Key, Link FROM numerology", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    links.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
  }
  sqlite3_finalize(st);
  sqlite3_close(src);
  QElapsedTimer t;
  t.start();
  sqlite3* db = openKeyed(copy);
  // All inserts go in one transaction, so there is a single commit.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO numerology (Key, Link, Names) VALUES (?, ?, 'astro')", -1, &st,
                     nullptr);
  for (size_t i = 0; i < keys.size(); ++i) {
    sqlite3_reset(st);
    // SQLITE_STATIC is enough here: the strings live in the vectors until after the statement is
    // finalized.
    sqlite3_bind_text(st, 1, keys[i].c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, links[i].c_str(), -1, SQLITE_STATIC);
    sqlite3_step(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ms(t);
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  // It needs the maker program, the work folder and at least one row count.
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: qz_bench_dictionary MAKE_DICTIONARY WORKDIR N...\n");
    return 2;
  }
  const QString maker = args[1];
  const QString work = args[2];
  // The program and user folders point into the work folder. The connection test answers false,
  // and every message box answers Ok at once, so no run waits for a network or a user.
  QDir().mkpath(work + "/program");
  platform::seams().programFolder = work + "/program";
  SetUserDataFolder(work + "/user");
  SetWebViewPluginFolder(work + "/no-plugin");  // the frame alone: no browser
  SetConnectionTest([] { return false; });
  ui::seams().msgBoxHandler = [](const ui::MsgBoxCall&) { return ui::MsgAnswer::Ok; };

  std::printf("%8s %10s %10s %10s %10s %10s %10s %10s %10s\n", "rows", "raw read", "raw insert", "frame load",
              "exact", "wildcard", "display", "merge", "added");
  for (int i = 3; i < args.size(); ++i) {
    const qint64 n = args[i].toLongLong();
    const QString dict = work + QString("/dict-%1.dll").arg(n);
    const QString update = work + QString("/update-%1.dll").arg(n);
    // For n = 1000, the maker writes a 1000-row dictionary and a 1000-row update, 500 of whose
    // rows are new.
    QProcess::execute(maker, {"generate", QString::number(n), dict});
    QProcess::execute(maker, {"update", QString::number(n), QString::number(n / 2), update});
    // The generated dictionary is copied to the path the frame opens.
    const QString program = ProgramDictionaryPath();
    QFile::remove(program);
    QFile::copy(dict, program);

    const double read = median(5, [&] { return rawRead(dict); });
    const double insert = median(3, [&] { return rawInsert(dict, update, work); });
    // Each load first unloads the frame, deletes its deferred widgets and forgets the cached rows,
    // so every timed Show rebuilds the window and reads the file again.
    const double load = median(5, [&] {
      MDI::instance().Unload();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ForgetDictionaryRows();
      QElapsedTimer t;
      t.start();
      MDI::instance().Show();
      QCoreApplication::processEvents();
      return ms(t);
    });
    MDI& frame = MDI::instance();
    auto* box = frame.control<QLineEdit>("txtKey");
    // The text is set with signals blocked so that txtKey_Change does not run. The untimed first
    // click opens the web view window, so the timed runs cover the search alone.
    auto search = [&](const char* mode, const QString& text) {
      frame.control<QRadioButton>(mode)->setChecked(true);
      box->blockSignals(true);
      box->setText(text);
      box->blockSignals(false);
      frame.cmdSearch_Click();  // the first run also loads the web view window
      return median(5, [&] {
        QElapsedTimer t;
        t.start();
        frame.cmdSearch_Click();
        QCoreApplication::processEvents();
        return ms(t);
      });
    };
    const double exact = search("optExact", "life path");
    const double wildcard = search("optWildCard", "*path 9*");
    frame.control<QRadioButton>("optExact")->setChecked(true);
    const double display = median(5, [&] {
      box->blockSignals(true);
      box->setText("destiny");
      box->blockSignals(false);
      QElapsedTimer t;
      t.start();
      frame.cmdDisplay_Click();
      QCoreApplication::processEvents();
      return ms(t);
    });
    // Both forms are unloaded and their deletions flushed before the merge is timed.
    frame.Unload();
    frmNumerologyDictionaryMain::instance().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qint64 added = 0;
    // Every run restores the original dictionary and forgets the cached rows, so each one merges
    // the same update into the same file. A value of -1 for added means the outcome was not
    // Updated.
    const double merge = median(3, [&] {
      QFile::remove(program);
      QFile::copy(dict, program);
      ForgetDictionaryRows();
      QElapsedTimer t;
      t.start();
      const MergeResult r = MergeUpdateFile(update);
      const double elapsed = ms(t);
      added = r.outcome == MergeOutcome::Updated ? r.added : -1;
      return elapsed;
    });
    std::printf("%8lld %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f %10lld\n", static_cast<long long>(n), read,
                insert, load, exact, wildcard, display, merge, static_cast<long long>(added));
    std::fflush(stdout);
  }
  std::printf("(milliseconds, medians; the frame offscreen, without the browser)\n");
  return 0;
}
