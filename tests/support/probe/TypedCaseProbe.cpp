// A typed case and a type-parameterised case that arm an answer, as a program of the Qt test main:
// their bodies would run outside ArmedAnswers::Body, so the answer would outlive them into the
// TearDown. CaseBody.h refuses both at compile time; the test that builds this passes when the
// compiler reports the two refusals.
#include "ModalWatch.h"

#include <QDialog>

#include <gtest/gtest.h>

template <typename T>
class TypedProbe : public ::testing::Test {};

TYPED_TEST_SUITE(TypedProbe, ::testing::Types<int>);

TYPED_TEST(TypedProbe, ArmsAnAnswer)
{
    answerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
}

template <typename T>
class TypeParameterisedProbe : public ::testing::Test {};

TYPED_TEST_SUITE_P(TypeParameterisedProbe);

TYPED_TEST_P(TypeParameterisedProbe, ArmsAnAnswer)
{
    answerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
}

REGISTER_TYPED_TEST_SUITE_P(TypeParameterisedProbe, ArmsAnAnswer);
INSTANTIATE_TYPED_TEST_SUITE_P(Probe, TypeParameterisedProbe, ::testing::Types<int>);
