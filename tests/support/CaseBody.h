#pragma once

// Given to every source of a program of the Qt test main by the compiler (-include, see
// tests/CMakeLists.txt), so that no test can leave it out: a case's TestBody runs the body written
// under TEST, TEST_F or TEST_P inside ArmedAnswers::Body, which ends the answers still armed when
// the body returns. GoogleTest runs TearDown and deletes the fixture before it tells a listener that
// the case ended; an answer still armed there fires in any event loop TearDown runs, and would
// touch the freed locals of the body.
//
// GTEST_TEST_ (behind TEST and TEST_F) and TEST_P are copies of GoogleTest 1.12.1's, whose
// internals they use; the configuration refuses another version (CMakeLists.txt). The changes,
// and the only ones: TestBody is defined in the class, holding the Body around a call of the
// private `bodyOfTheCase`, and the braces after the macro define `bodyOfTheCase` in place of
// TestBody. Everything else stands as in 1.12.1, the deleted copy and move members of
// GTEST_TEST_'s class included (TEST_P's class has no deleted move members there either).
//
// The typed forms (TYPED_TEST, TYPED_TEST_P) would run their bodies outside a Body, so they are
// refused at compile time: no Qt test needs them. Their classes are still declared, so that the
// refusal is the only error the compiler reports. So is a case registered at run time through
// testing::RegisterTest, whose fixture's own TestBody runs outside a Body: a call of it, in any
// spelling, names the refusal in its place.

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
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)                                           \
        (GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) &&) noexcept = delete;                   \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)& operator=(                               \
            GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) &&) noexcept = delete;                \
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

#undef TYPED_TEST
#define TYPED_TEST(CaseName, TestName)                                                               \
    static_assert(false, "TYPED_TEST is refused in the Qt test programs (tests/support/CaseBody.h): " \
                         "its body would run outside ArmedAnswers::Body; write a TEST_P");           \
    template <typename gtest_TypeParam_>                                                             \
    class GTEST_TEST_CLASS_NAME_(CaseName, TestName) : public CaseName<gtest_TypeParam_> {           \
        typedef CaseName<gtest_TypeParam_> TestFixture;                                              \
        typedef gtest_TypeParam_ TypeParam;                                                          \
        void TestBody() override;                                                                    \
    };                                                                                               \
    template <typename gtest_TypeParam_>                                                             \
    void GTEST_TEST_CLASS_NAME_(CaseName, TestName)<gtest_TypeParam_>::TestBody()

#undef TYPED_TEST_P
#define TYPED_TEST_P(SuiteName, TestName)                                                            \
    static_assert(false, "TYPED_TEST_P is refused in the Qt test programs (tests/support/CaseBody.h): " \
                         "its body would run outside ArmedAnswers::Body; write a TEST_P");           \
    namespace GTEST_SUITE_NAMESPACE_(SuiteName) {                                                    \
    template <typename gtest_TypeParam_>                                                             \
    class TestName : public SuiteName<gtest_TypeParam_> {                                            \
        typedef SuiteName<gtest_TypeParam_> TestFixture;                                             \
        typedef gtest_TypeParam_ TypeParam;                                                          \
        void TestBody() override;                                                                    \
    };                                                                                               \
    }                                                                                                \
    template <typename gtest_TypeParam_>                                                             \
    void GTEST_SUITE_NAMESPACE_(SuiteName)::TestName<gtest_TypeParam_>::TestBody()

namespace testing {

template <typename... Arguments>
constexpr bool registeredCaseRefused = false;

template <typename... Arguments>
TestInfo* RegisterTestIsRefused(Arguments&&...)
{
    static_assert(registeredCaseRefused<Arguments...>,
                  "testing::RegisterTest is refused in the Qt test programs (tests/support/CaseBody.h): "
                  "its body would run outside ArmedAnswers::Body; write a TEST_P");
    return nullptr;
}

} // namespace testing

#define RegisterTest(...) RegisterTestIsRefused(__VA_ARGS__)
