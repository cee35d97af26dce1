#include <gtest/gtest.h>

#include "game/script/commands.h"

namespace {

// Every keyword's code has a row; the codes without a keyword, and INCLUDE,
// have none (the interpreter reports them).
TEST(Dispatch, EveryKeywordButIncludeHasAHandler) {
  const CommandRow* table = DispatchTable();
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    bool keyword = KeywordOf(static_cast<int16_t>(code)) != nullptr;
    bool expected = keyword && code != 96;
    EXPECT_EQ(table[code].handler != nullptr, expected) << code;
  }
}

}  // namespace
