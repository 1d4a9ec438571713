#pragma once

// Given to every source of a program of the Qt test main by the compiler (-include, see
// tests/CMakeLists.txt), so that no test can leave it out: a case's TestBody runs the body written
// under TEST, TEST_F or TEST_P inside ArmedAnswers::Body, which ends the answers still armed when
// the body returns. GoogleTest runs TearDown and deletes the fixture before it tells a listener that
// the case ended; an answer still armed there fires in any event loop TearDown runs, and would
// touch the freed locals of the body.
//
// The two macros are GoogleTest's own (1.12) with that one change: TestBody holds the Body and
// calls `bodyOfTheCase`, which the braces after the macro define.

#include "ArmedAnswers.h"

#include <gtest/gtest.h>

#undef GTEST_TEST_
#define GTEST_TEST_(test_suite_name, test_name, parent_class, parent_id)                           \
    static_assert(sizeof(GTEST_STRINGIFY_(test_suite_name)) > 1, "test_suite_name must not be empty"); \
    static_assert(sizeof(GTEST_STRINGIFY_(test_name)) > 1, "test_name must not be empty");            \
    class GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) : public parent_class {                 \
    public:                                                                                          \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)() = default;                              \
        ~GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)() override = default;                    \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)                                           \
        (const GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)&) = delete;                        \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)& operator=(                               \
            const GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)&) = delete;                     \
                                                                                                     \
    private:                                                                                         \
        void TestBody() override                                                                     \
        {                                                                                            \
            ::ArmedAnswers::Body const body;                                                         \
            bodyOfTheCase();                                                                         \
        }                                                                                            \
        void bodyOfTheCase();                                                                        \
        static ::testing::TestInfo* const test_info_ GTEST_ATTRIBUTE_UNUSED_;                        \
    };                                                                                               \
                                                                                                     \
    ::testing::TestInfo* const GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)::test_info_ =      \
        ::testing::internal::MakeAndRegisterTestInfo(                                                \
            #test_suite_name, #test_name, nullptr, nullptr,                                          \
            ::testing::internal::CodeLocation(__FILE__, __LINE__), (parent_id),                      \
            ::testing::internal::SuiteApiResolver<parent_class>::GetSetUpCaseOrSuite(__FILE__, __LINE__), \
            ::testing::internal::SuiteApiResolver<parent_class>::GetTearDownCaseOrSuite(__FILE__,     \
                                                                                       __LINE__),    \
            new ::testing::internal::TestFactoryImpl<GTEST_TEST_CLASS_NAME_(test_suite_name,         \
                                                                            test_name)>);            \
    void GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)::bodyOfTheCase()

#undef TEST_P
#define TEST_P(test_suite_name, test_name)                                                           \
    class GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) : public test_suite_name {              \
    public:                                                                                          \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)() {}                                      \
        void TestBody() override                                                                     \
        {                                                                                            \
            ::ArmedAnswers::Body const body;                                                         \
            bodyOfTheCase();                                                                         \
        }                                                                                            \
                                                                                                     \
    private:                                                                                         \
        void bodyOfTheCase();                                                                        \
        static int AddToRegistry()                                                                   \
        {                                                                                            \
            ::testing::UnitTest::GetInstance()                                                       \
                ->parameterized_test_registry()                                                      \
                .GetTestSuitePatternHolder<test_suite_name>(                                         \
                    GTEST_STRINGIFY_(test_suite_name), ::testing::internal::CodeLocation(__FILE__, __LINE__)) \
                ->AddTestPattern(GTEST_STRINGIFY_(test_suite_name), GTEST_STRINGIFY_(test_name),     \
                                 new ::testing::internal::TestMetaFactory<GTEST_TEST_CLASS_NAME_(    \
                                     test_suite_name, test_name)>(),                                 \
                                 ::testing::internal::CodeLocation(__FILE__, __LINE__));             \
            return 0;                                                                                \
        }                                                                                            \
        static int gtest_registering_dummy_ GTEST_ATTRIBUTE_UNUSED_;                                 \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)                                           \
        (const GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)&) = delete;                        \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)& operator=(                               \
            const GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)&) = delete;                     \
    };                                                                                               \
    int GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)::gtest_registering_dummy_ =               \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)::AddToRegistry();                         \
    void GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)::bodyOfTheCase()
