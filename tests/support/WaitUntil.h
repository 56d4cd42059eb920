#pragma once

#include <gtest/gtest.h>

#include <QTest>

// QTest's QTRY_ macros report to QTest, which GoogleTest does not hear: on a
// timeout they return from the test quietly and it passes. These wait the
// same way, turning the event loop, and fail the test.
#define LUMO_WAIT_UNTIL(condition, timeoutMs)                                                      \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, timeoutMs))                      \
        << "nach " << (timeoutMs) << " ms noch nicht erfüllt: " #condition

#define LUMO_WAIT_EQ(actual, expected, timeoutMs)                                                  \
    do {                                                                                           \
        QTest::qWaitFor([&] { return (actual) == (expected); }, timeoutMs);                       \
        ASSERT_EQ(actual, expected) << "nach " << (timeoutMs) << " ms";                            \
    } while (false)
