#pragma once

// A question to the data folder that the caller needs answered now or not at all: whether a
// folder is there, what its canonical name is. It is asked on the data folder's thread
// (FolderThread) and waited for within the patience; a folder that does not answer by then
// gives no answer, and the caller goes on with what it would assume of a folder that answers
// (the question itself goes on to its end there, and its answer is dropped).
//
// After a question that came late, the next ones would only queue behind it: they are not
// waited for at all while it hangs (FolderThread::isLate), so that a start on a share that
// does not answer loses the patience once, not once per question.

#include "FolderThread.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace kalvix {

// The answer of question() when it came within patience; an error it threw is thrown here.
template <class T>
std::optional<T> AskDataFolder(
    std::function<T()> question, std::chrono::milliseconds patience = FolderThread::kPatience)
{
    struct Answer
    {
        std::optional<T> value;
        std::exception_ptr error;
    };
    FolderThread &folder = FolderThread::instance();
    auto answer = std::make_shared<Answer>();
    // No context: a late answer has no one left to take it.
    const bool inTime = folder.run(
        [question = std::move(question), answer] {
            try {
                answer->value = question();
            } catch (...) {
                answer->error = std::current_exception();
            }
        },
        {}, nullptr, patience);
    if (!inTime)
        return std::nullopt;
    if (answer->error)
        std::rethrow_exception(answer->error);
    return std::move(answer->value);
}

} // namespace kalvix
