// The totals run on long protocols, through the real memo of the page (a shown
// QPlainTextEdit on the offscreen platform) and through the module alone.
//
// Targets: 10,000 periods in under 200 ms, and 10,000 no more than 12 times 1,000.
// Run: build/app/pages/bench/bench_protocol_totals

#include "PeriodEntry.h"
#include "ProtocolLines.h"
#include "ProtocolMemo.h"
#include "ProtocolOfficial.h"
#include "ProtocolTotals.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kalvix;

// Head, rule and `count` entered periods of every kind: once, one and a half, subtracted.
std::vector<std::string> enteredProtocol(int count)
{
    static const char *const kCoefficients[] = { "  +1.0", "  +1.5", "  -1.0", "  -1.5" };
    std::vector<std::string> lines
        = { std::string(ProtocolHeadLine()), std::string(ProtocolRuleLine()) };
    for (int i = 0; i < count; ++i) {
        const std::string year = std::to_string(1950 + i % 60);
        std::string day(i % 28 < 9 ? 1 : 0, '0');
        day += std::to_string(i % 28 + 1);
        lines.push_back(
            EnteredPeriodLine(i + 1, day + ".02." + year, "15.11." + year, kCoefficients[i % 4]));
    }
    return lines;
}

QString memoText(const std::vector<std::string> &lines)
{
    QStringList texts;
    for (const std::string &line : lines)
        texts.push_back(QStringFromCp1251(line));
    return texts.join(u'\n');
}

std::unique_ptr<QPlainTextEdit> shownMemo()
{
    std::unique_ptr<QPlainTextEdit> memo(CreateProtocolMemo());
    memo->resize(800, 600);
    memo->show();
    QApplication::processEvents();
    return memo;
}

// The first run on freshly entered periods: every period line is rewritten.
void BM_MemoTotalsEntered(benchmark::State &state)
{
    const QString text = memoText(enteredProtocol(static_cast<int>(state.range(0))));
    const auto memo = shownMemo();
    for (auto _ : state) {
        state.PauseTiming();
        memo->setPlainText(text);
        QApplication::processEvents();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunProtocolTotals(memo.get()));
        QApplication::processEvents(); // the repaint the edit asks for
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Another run on a totalled protocol: the old block goes, every period line stays.
void BM_MemoTotalsRerun(benchmark::State &state)
{
    const QString text = memoText(enteredProtocol(static_cast<int>(state.range(0))));
    const auto memo = shownMemo();
    memo->setPlainText(text);
    RunProtocolTotals(memo.get());
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunProtocolTotals(memo.get()));
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The module alone, without conversion and document.
void BM_ModuleTotals(benchmark::State &state)
{
    const std::vector<std::string> lines = enteredProtocol(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RunTotals(lines));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What "Расчет" adds to the run: the official sum, the percentage and the overlap warning of
// the memo's lines (these periods overlap by the hundred: the check stops at its limit).
void BM_OfficialTexts(benchmark::State &state)
{
    QStringList lines;
    for (const std::string &line : enteredProtocol(static_cast<int>(state.range(0))))
        lines.push_back(QStringFromCp1251(line));
    for (auto _ : state)
        benchmark::DoNotOptimize(OfficialTextsOf(lines));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_MemoTotalsEntered)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoTotalsRerun)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleTotals)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OfficialTexts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
