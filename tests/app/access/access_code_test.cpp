#include <QProcess>

#include <gtest/gtest.h>

#include "app/access/access_code.h"
#include "app/access/unlock_codes.h"
#include "support/source_tree.h"

namespace lt {
namespace {

// The hash the tool prints for code, or "" when it refuses.
std::string HashWithTheTool(const std::string& code) {
  QProcess tool;
  tool.start(QString::fromStdString(test::SourceTreePath("tools/hash-code")));
  tool.write(QByteArray::fromStdString(code + "\n"));
  tool.closeWriteChannel();
  EXPECT_TRUE(tool.waitForFinished(30'000));
  if (tool.exitCode() != 0) return {};
  return tool.readAllStandardOutput().trimmed().toStdString();
}

TEST(AccessCode, TheBuiltInHashesHoldTheBuiltInCodes) {
  struct Case {
    const char* hash;
    const char* code;
  };
  const Case cases[] = {{kFeedbackCodeDefault, "HARBORFOX"}, {kImportCodeDefault, "QUILT"},
                        {kDeveloperCodeDefault, "VOJ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_TRUE(AccessCodeMatches(c.code, c.hash));
    EXPECT_FALSE(AccessCodeMatches(QString(c.code).toLower().toStdString(), c.hash));
    EXPECT_FALSE(AccessCodeMatches(std::string(c.code) + " ", c.hash));
    EXPECT_FALSE(AccessCodeMatches("", c.hash));
  }
  // Each hash is salted on its own.
  EXPECT_FALSE(AccessCodeMatches("VOJ", kImportCodeDefault));
}

TEST(AccessCode, OnlyAWellFormedHashIsTaken) {
  const std::string salt(32, 'a');
  const std::string key(64, 'b');
  const std::string good = "pbkdf2-sha256$20000$" + salt + "$" + key;
  EXPECT_EQ(AccessCodeHashFault(good), "");
  for (const std::string& bad : {
           std::string("VOJ"), std::string(),
           "pbkdf2-sha1$20000$" + salt + "$" + key,         // another scheme
           "pbkdf2-sha256$0$" + salt + "$" + key,           // no iterations
           "pbkdf2-sha256$1000001$" + salt + "$" + key,     // so many that the window would freeze
           "pbkdf2-sha256$2e4$" + salt + "$" + key,         // not a count
           "pbkdf2-sha256$20000$" + salt.substr(2) + "x$" + key,  // not hex
           "pbkdf2-sha256$20000$abc$" + key,                // odd length
           "pbkdf2-sha256$20000$" + salt.substr(0, 14) + "$" + key,  // salt under 8 bytes
           "pbkdf2-sha256$20000$" + salt + "$" + key.substr(2),      // key not 32 bytes
           good + "$",
       }) {
    SCOPED_TRACE(bad);
    EXPECT_NE(AccessCodeHashFault(bad), "");
    EXPECT_FALSE(AccessCodeMatches("VOJ", bad));
  }
}

// A hash of few iterations makes the code cheap to guess from the settings file; one of very
// many would freeze the window. Either is refused, however well it matches.
TEST(AccessCode, IterationCountsFrom10000To1000000AreTaken) {
  const std::string salt = "00112233445566778899aabbccddeeff";
  struct Case {
    int iterations;
    const char* key;  // of "OPENSESAM"; empty: any key
    const char* fault;
  };
  const Case cases[] = {
      {9999, "9732de393eb06fb90d68b0a42a928437e6e87da539fd02c7ec67e15d932422c5",
       "holds a code hash of 9999 iterations, outside 10000 to 1000000,"},
      {10000, "ed659fc6e70af60ef4ee11ee20517b162add3654d182a2cc51b635c21ddc4d1f", ""},
      {1, "", "holds a code hash of 1 iterations, outside 10000 to 1000000,"},
      {1000000, "", ""},
      {1000001, "", "holds a code hash of 1000001 iterations, outside 10000 to 1000000,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iterations);
    const std::string key = *c.key ? c.key : std::string(64, 'b');
    const std::string stored = "pbkdf2-sha256$" + std::to_string(c.iterations) + "$" + salt + "$" + key;
    EXPECT_EQ(AccessCodeHashFault(stored), c.fault);
    if (*c.key) {
      EXPECT_EQ(AccessCodeMatches("OPENSESAM", stored), *c.fault == '\0');
    }
  }
}

TEST(AccessCode, TheToolMakesHashesTheWindowTakes) {
  const std::string first = HashWithTheTool("OPEN#Ä1");
  const std::string second = HashWithTheTool("OPEN#Ä1");
  ASSERT_EQ(AccessCodeHashFault(first), "") << first;
  EXPECT_TRUE(AccessCodeMatches("OPEN#Ä1", first));
  EXPECT_FALSE(AccessCodeMatches("OPEN#A1", first));
  // A fresh salt each time: equal codes do not show as equal hashes.
  EXPECT_NE(first, second);
  EXPECT_TRUE(AccessCodeMatches("OPEN#Ä1", second));
  // The window reads 9 characters at most, so a longer code could never match.
  EXPECT_EQ(HashWithTheTool("1234567890"), "");
  EXPECT_EQ(HashWithTheTool(""), "");
}

}  // namespace
}  // namespace lt
