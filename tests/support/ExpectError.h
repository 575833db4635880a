// expectError: runs a piece of code that must fail with the AppError of a given number, and
// returns that error so that the test can look at its description. No error, or another number,
// fails the test with what happened instead (and gives an error numbered 0).
#pragma once

#include "AppError.h"

#include <gtest/gtest.h>

#include <utility>

namespace tp::test {

template <class Code>
AppError expectError(int number, Code&& code) {
    try {
        std::forward<Code>(code)();
    } catch (const AppError& e) {
        if (e.number() != number) ADD_FAILURE() << "expected error " << number << ", got " << e.numberAndDescription();
        return e;
    }
    ADD_FAILURE() << "expected error " << number << ", but no error was raised";
    return AppError(0, "");
}

}  // namespace tp::test
