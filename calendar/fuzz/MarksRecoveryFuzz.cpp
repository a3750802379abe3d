// Any bytes as a recovery file of holiday marks: reading must end without a fault; a text it
// refuses gives no changes; one it takes names a month of a year the file's lines can carry,
// and what the program would write of those changes reads back as the same changes.

#include "HolidayMarksRecovery.h"

#include "FuzzRequire.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using kalvix::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kalvix;
    // The reader of the file takes at most 1 MiB.
    if (size > 1024 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    std::vector<MonthMarksChange> changes;
    if (!ReadMarksRecoveryText(bytes, changes)) {
        Require(changes.empty(), "a refused text gives no changes");
        return 0;
    }
    Require(!changes.empty(), "a text taken holds a month");
    for (const MonthMarksChange &change : changes) {
        Require(change.Month >= 1 && change.Month <= 12, "a month of the year");
        Require(change.DaysInMonth >= 28 && change.DaysInMonth <= 31, "a month's length");
        Require(!change.Path.isEmpty(), "a year file named");
    }
    std::vector<MonthMarksChange> again;
    Require(ReadMarksRecoveryText(MarksRecoveryText(changes), again) && again == changes,
        "what is written of the changes reads back as they are");
    return 0;
}
