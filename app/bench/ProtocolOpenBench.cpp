// Opening protocol files through the "Стаж" page, as the menu item does: the file read,
// checked and put into the shown memo, with the numbering found again. The largest
// protocol that is opened (100,000 lines: the head, the rule and the periods) and the two files
// that are refused at once (16 MiB of line breaks, one 10 MB line).
//
// Target: the 100,000 lines in under 2 s; the refusals in a few milliseconds. The peak
// memory of the process is reported as a counter (max_rss_mb).
// Run: build/app/bench/bench_protocol_open

#include "Cp1251Codec.h"
#include "Form1.h"
#include "MessageBoxes.h"
#include "PeriodEntry.h"
#include "ProtocolDocument.h"
#include "ProtocolLines.h"
#include "ServicePage.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <sys/resource.h>

namespace {

using namespace kalvix;

double maxRssMegabytes()
{
    struct rusage usage = {};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The head, the rule and period lines: lineCount lines in all.
QString writeProtocol(const QTemporaryDir &dir, int lineCount)
{
    const int periods = lineCount - 2;
    QStringList blocks = { QStringFromCp1251(std::string(ProtocolHeadLine())),
        QStringFromCp1251(std::string(ProtocolRuleLine())) };
    for (int i = 0; i < periods; ++i) {
        const std::string year = std::to_string(1950 + i % 60);
        blocks.push_back(QStringFromCp1251(
            EnteredPeriodLine(i + 1, "01.02." + year, "15.11." + year, "  +1.0")));
    }
    const QString path = dir.filePath(QStringLiteral("protocol.txt"));
    WriteProtocolFile(path, blocks);
    return path;
}

QString writeBytes(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("refused.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// The main window on a folder of its own, started, its open dialog answering path.
std::unique_ptr<TForm1> startedWindow(const QTemporaryDir &dir, const QString &path)
{
    // A box would wait for a person; what it says goes to the standard error stream.
    SetBoxesToStandardError(true);
    auto form = std::make_unique<TForm1>(dir.path() + QStringLiteral("/"));
    form->show();
    if (!QTest::qWaitFor([&form] { return form->isStartUpFinished(); }, 10000))
        return nullptr;
    form->ShowPage(3);
    form->servicePage().FAskProtocolFileName
        = [path](ProtocolFileKind, const QString &) { return path; };
    return form;
}

void BM_OpenThroughThePage(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writeProtocol(dir, static_cast<int>(state.range(0)));
    const auto form = startedWindow(dir, path);
    if (!form) {
        state.SkipWithError("the window did not start");
        return;
    }
    auto *memo = form->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    const QStringList head = { QStringFromCp1251(std::string(ProtocolHeadLine())),
        QStringFromCp1251(std::string(ProtocolRuleLine())) };
    for (auto _ : state) {
        state.PauseTiming();
        SetProtocolMemoBlocks(memo, head);
        QApplication::processEvents();
        state.ResumeTiming();
        form->servicePage().NOpenProtocolClick();
        QApplication::processEvents(); // the layout and paint of the shown part
    }
    if (memo->document()->blockCount() < state.range(0))
        state.SkipWithError("the protocol was not opened");
    state.counters["max_rss_mb"] = maxRssMegabytes();
}

// Refused with the "Error" box (its text on the standard error stream).
void BM_RefusedThroughThePage(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writeBytes(dir,
        state.range(0) == 0 ? QByteArray(16 * 1024 * 1024, '\n') : QByteArray(10'000'000, 'x'));
    const auto form = startedWindow(dir, path);
    if (!form) {
        state.SkipWithError("the window did not start");
        return;
    }
    for (auto _ : state)
        form->servicePage().NOpenProtocolClick();
    state.SetLabel(state.range(0) == 0 ? "16 MiB of line breaks" : "one 10 MB line");
    state.counters["max_rss_mb"] = maxRssMegabytes();
}

BENCHMARK(BM_OpenThroughThePage)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_RefusedThroughThePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
