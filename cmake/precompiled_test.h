// Added to the precompiled headers of the tests.
#define GTEST_HAS_PTHREAD 1  // As pkg-config defines it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
