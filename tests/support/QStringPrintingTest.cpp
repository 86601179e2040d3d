// A failed comparison of a QString with a literal names both texts.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// The message of the one failure the expectation makes.
template <typename Expectation> std::string FailureOf(Expectation expectation) {
    // Collects the failures of this thread only, keeping them out of this test's own result.
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // The reporter goes out of scope before the failures are read, so later failures reach the
        // real reporter.
        expectation();
    }
    // Zero or several failures give a text holding neither quoted text, so both checks below fail.
    return failures.size() == 1 ? failures.GetTestPartResult(0).message() : "(no one failure)";
}

TEST(QStringPrinting, ATextComparedWithAQStringPrintsAsItsText) {
    const QString shown = QStringLiteral("Sub Total 10.00");
    const char* wanted = "Sub Total 12.00";
    const char16_t* wanted16 = u"Sub Total 13.00";
    // Covers both orders of the arguments and a char16_t literal; each message must hold its
    // literal quoted.
    const struct {
        std::string message;
        const char* text;
    } cases[] = {
        {FailureOf([&] { EXPECT_EQ(shown, wanted); }), "\"Sub Total 12.00\""},
        {FailureOf([&] { EXPECT_EQ(wanted, shown); }), "\"Sub Total 12.00\""},
        {FailureOf([&] { EXPECT_EQ(shown, wanted16); }), "\"Sub Total 13.00\""},
    };
    for (const auto& c : cases) {
        EXPECT_NE(c.message.find(c.text), std::string::npos) << c.message;
        // The QString side must print as its quoted text too.
        EXPECT_NE(c.message.find("\"Sub Total 10.00\""), std::string::npos) << c.message;
    }
}

} // namespace
