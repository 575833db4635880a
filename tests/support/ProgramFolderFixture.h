// ProgramFolderFixture: the Google Test fixture over a ProgramFolder: every test gets a fresh
// program folder, database and messenger, reachable as the fixture's own members.
#pragma once

#include "ProgramFolder.h"

#include <gtest/gtest.h>

namespace tp::test {

class ProgramFolderFixture : public ::testing::Test, public ProgramFolder {};

}  // namespace tp::test
