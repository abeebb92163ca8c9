#include "reading/expected_readings.h"

#include <gtest/gtest.h>

#include "services/web_pages.h"

namespace readingtest {

namespace {
// Letter values: A J S 1, B K T 2, C L U 3, D M V 4, E N W 5, F O X 6, G P Y 7, H Q Z 8, I R 9.
// Both persons share the birth date and the day of the reading, so the date's sections agree;
// the age is 2024 - 1979 = 45.

const ExpectedSection kLifePath = {
    // 6 + August 8 + (1979: 26 -> 8) = 22, a master number, kept.
    "Your LifePath Number is: ", "22", 2, {"This is one of the most important numbers."}};
const ExpectedSection kBirthDay = {
    "Your BirthDay Number is: ", "6", 1, {"This describes what may happen in your middle years."}};
const ExpectedSection kChallenge = {
    // d 6, m 8, y 26 -> 8: |8 - 6| 2, |8 - 6| 2, |2 - 2| 0, |8 - 8| 0.
    "Your Challenge Numbers are: ",
    "2 2 0 0",
    2,
    {"This number indicates what you must understand and learn in the various cycles of your life.",
     "First Challenge Number is 2\n", "Second Challenge Number is 2\n", "Third Challenge Number is 0\n",
     "There is no consistent challenge during this period in particular", "Fourth Challenge Number is 0\n",
     "There is no consistent challenge during this period in particular"}};
const ExpectedSection kPersonalYear = {
    // 6 + 8 = 14 -> 5; 2024 -> 8; 8 + 5 = 13 -> 4.
    "Your Personal Year is: ", "4", 1, {"This number describes the pattern of the particular year."}};
const ExpectedSection kPersonalDay = {
    // 6 + 8 + (15 -> 6) + 3 + (2024 -> 8) = 31 -> 4.
    "Your Personal Day is:",
    "4",
    1,
    {"What you think, imagine and do during the day sets the platform and example for the days to come."}};
const ExpectedSection kPersonalMonth = {
    // 6 + 8 + 3 + 8 = 25 -> 7.
    "Your Personal Month Number is: ",
    "7",
    1,
    {"The Personal Month number describes what your lessons are during the course of the month"}};
const ExpectedSection kLifePathPeriods = {
    // m 8, d 6, y 26 -> 8; 8 + 6 + 8 = 22 -> 4: ends 23 and 59; age 45 is in the second period.
    "Your Current LifePath Period Number is: ",
    "2",
    1,
    {"This number describes the general influences on the life of a person.",
     "Life Path Period 1 from age 0 - 23 is 8\n", "The first Life Path Period begins at birth (early years).",
     "Life Path Period 2 from age 24 - 59 is 6\n", "The second Life Path Period is our most productive time of life",
     "Life Path Period 3 from age 60 on is 8\n", "The third Life Path Period is a time for introspection."}};
const ExpectedSection kPinnacles = {
    // 8 + 6 = 14 -> 5; 6 + 1979 = 1985 -> 23 -> 5; 5 + 5 = 10 -> 1; 8 + 1979 = 1987 -> 25 -> 7. Each
    // span by the pinnacle's own number; a third pinnacle of 1 leaves an extra empty line.
    "Pinnacle Phases",
    "",
    2,
    {"Pinnacles represent moments in your life in which you understand the goals you have to achieve",
     "First Pinnacle from age 0-31 years is 5\n", "This signifies the period when you",
     "Second Pinnacle from age 32-40 is 5\n", "This signifies the period when you",
     "Third Pinnacle from age 45-53 is 1\n", "This signifies the period when you",
     "\n\nFourth Pinnacle from age 48 & beyond is 7\n", "In this period you would like to come to terms with yourself"}};

// The planes' sub-sections follow the summary, the same for every person.
std::vector<const char*> PlanesOfExpression(const char* summary) {
  return {summary,
          "Plane of expression: Physical (body):\n",
          "Physical Plane of Expression tells how you react and can adjust to the physical world around you.",
          "Planes of expression: Mental (mind): \n",
          "Mental Plane of Expression describes your thought process and how your mind works in different situations.",
          "Plane of Expression: Emotional (heart): \n",
          "Your heart rules your emotional senses.",
          "Plane of Expression: Intuitive (spirit):\n",
          "This plane reveals how sensitive you are about your inner self."};
}

const char* const kDestinyOpening = "This number describes your vibration in the world";
const char* const kSoulUrgeOpening = "This number tries to close the gap";
const char* const kInnerDreamOpening = "As the name suggests this number is associated with your personality";
const char* const kMaturityOpening =
    "The Maturity Number describes your underlying wishes, desires, and goals for your later years.";
const char* const kEssenceOpening =
    "This particular number indicates the possibilities that may arise during a specific time period.";
const char* const kHiddenPassionOpening =
    "The Hidden Passion Number unleashes the special talents and strengths that seem to stand out from our "
    "personalities.";
const char* const kKarmicLessonsOpening = "Karmic Lessons are areas that you are presently weak in,";
const char* const kBalanceOpening = "The Balance Number describes how you react to life's challenges.";
const char* const kSubconsciousSelfOpening = "This number shows how you deal and respond in sudden situations.";
const char* const kLEBridgeOpening = "This number answers the 'whom' in you.  ";
const char* const kHPBridgeOpening =
    "This number tries to close the gap between how you think you are projecting yourself and the way people see "
    "you.";
const char* const kRationalThoughtOpening = "The Rational thought Number reveals your particular way of thinking.";

ExpectedSection KarmicDebtNone() {
  return {"Karmic Debt Number: ",
          "0",
          1,
          {"This number signifies some mistake or misuse of opportunities in your previous lifetime",
           "Not Applicable\n"}};
}
}  // namespace

const ExpectedReading& JohnSmith() {
  static const ExpectedReading reading = {
      "Name: JOHN  SMITH\nDate of Birth: August 6, 1979\n\n",
      {
          kLifePath,
          // JOHN 1 + 6 + 8 + 5 = 20, SMITH 1 + 4 + 9 + 2 + 8 = 24: 44 -> 8.
          {"Your Destiny Number is: ", "8", 1, {kDestinyOpening}},
          // O 6 + I 9 = 15 -> 6.
          {"Your Soul Urge Number is:", "6", 1, {kSoulUrgeOpening}},
          // J 1 H 8 N 5 S 1 M 4 T 2 H 8 = 29 -> 11, kept.
          {"Your InnerDream Number is: ", "11", 1, {kInnerDreamOpening}},
          kBirthDay,
          kChallenge,
          kPersonalYear,
          kPersonalDay,
          kPersonalMonth,
          kLifePathPeriods,
          // "22" and "8" joined: 2 + 2 + 8 = 12 -> 3, whose text ends with its own sentence.
          {"Your Maturity Number is: ",
           "3",
           1,
           {kMaturityOpening,
            "But as a whole 3 brings close friends, new relations and most importantly happiness to your life."}},
          // Age 45: JOHN runs 1 7 15 20 21 27 35 40 41 and ends on O at 47 (6); SMITH runs 1 5 14 16 24
          // 25 29 38 40 and ends on H at 48 (8); 6 + 8 = 14 -> 5.
          {"Your Essence Number is: ", "5", 1, {kEssenceOpening}},
          // JOHNSMITH, 9 characters: Mental J H N H 4 (44), Physical M 1 (11), Emotional O S I T 4 (44),
          // Intuitive none (0). Mental and Emotional tie at the top: no plane is named.
          {"Your Planes of Expression is towards ",
           "",
           2,
           PlanesOfExpression("Your Personal Aspects: \nMental Ability 44 - Strong \nPhysical Ability 11 - Weak \n"
                              "Emotional Ability 44 - Strong \nIntuitive Ability 0 - Weak\n")},
          kPinnacles,
          // H comes twice in JOHNSMITH, every other character once: H 8.
          {"Your Hidden Passion Number is:", "8", 1, {kHiddenPassionOpening}},
          // Values 1 6 8 5 1 4 9 2 8: 3 and 7 are missing, each digit on its own line above its lesson.
          {"Your Karmic Lesson Number is: ", " 3 7", 2, {kKarmicLessonsOpening, "\n3\n", "7\n"}},
          // J 1 + no middle initial + S 1 = 2.
          {"Your Balance Number is: ", "2", 1, {kBalanceOpening}},
          // Sources: the day 6, Destiny 44, Soul Urge 15, Inner Dreams 29, the birth day 6.
          KarmicDebtNone(),
          // Groups 1 6 8 5 4 9 2: seven.
          {"Your Subconscious Self Number is: ", "7", 1, {kSubconsciousSelfOpening}},
          // |8 - 22| = 14 -> 5.
          {"Your L/E Bridge Number is: ", "5", 1, {kLEBridgeOpening}},
          // |6 - 11| = 5.
          {"Your H/P Bridge Number is: ", "5", 1, {kHPBridgeOpening}},
          // 6 + JOHN 20 = 26 -> 8.
          {"Your Rational Thought Number is: ", "8", 1, {kRationalThoughtOpening}},
      }};
  return reading;
}

const ExpectedReading& MarySmith() {
  static const ExpectedReading reading = {
      "Name: MARY  SMITH \nDate of Birth: August 6, 1979\n\n",
      {
          kLifePath,
          // MARY 4 + 1 + 9 + 7 = 21, SMITH 24: 45 -> 9.
          {"Your Destiny Number is: ", "9", 1, {kDestinyOpening}},
          // A 1 + I 9 = 10 -> 1; Y counts only in a name without those vowels.
          {"Your Soul Urge Number is:", "1", 1, {kSoulUrgeOpening}},
          // M 4 R 9 Y 7 S 1 M 4 T 2 H 8 = 35 -> 8.
          {"Your InnerDream Number is: ", "8", 1, {kInnerDreamOpening}},
          kBirthDay,
          kChallenge,
          kPersonalYear,
          kPersonalDay,
          kPersonalMonth,
          kLifePathPeriods,
          // "22" and "9" joined: 2 + 2 + 9 = 13 -> 4.
          {"Your Maturity Number is: ", "4", 1, {kMaturityOpening}},
          // Age 45: MARY runs 4 5 14 21 25 26 35 42 and ends on M at 46 (4); SMITH ends on H (8);
          // 4 + 8 = 12 -> 3.
          {"Your Essence Number is: ", "3", 1, {kEssenceOpening}},
          // MARYSMITH, 9 characters: Mental A H 2 (22), Physical M M 2 (22), Emotional R S I T 4 (44),
          // Intuitive Y 1 (11).
          {"Your Planes of Expression is towards ",
           "Emotional",
           2,
           PlanesOfExpression("Your Personal Aspects: \nMental Ability 22 - Weak \nPhysical Ability 22 - Average \n"
                              "Emotional Ability 44 - Strong \nIntuitive Ability 11 - Weak\n")},
          kPinnacles,
          // M, A, R, Y, S, M, I, T, H: M is the first to come twice: M 4.
          {"Your Hidden Passion Number is:", "4", 1, {kHiddenPassionOpening}},
          // Values 4 1 9 7 1 4 9 2 8: 3, 5 and 6 are missing.
          {"Your Karmic Lesson Number is: ", " 3 5 6", 2, {kKarmicLessonsOpening, "\n3\n", "5\n", "6\n"}},
          // M 4 + no middle initial + S 1 = 5.
          {"Your Balance Number is: ", "5", 1, {kBalanceOpening}},
          // Sources: the day 6, Destiny 45, Soul Urge 10, Inner Dreams 35, the birth day 6.
          KarmicDebtNone(),
          // Groups 4 1 9 7 2 8: six.
          {"Your Subconscious Self Number is: ", "6", 1, {kSubconsciousSelfOpening}},
          // |9 - 22| = 13 -> 4.
          {"Your L/E Bridge Number is: ", "4", 1, {kLEBridgeOpening}},
          // |1 - 8| = 7.
          {"Your H/P Bridge Number is: ", "7", 1, {kHPBridgeOpening}},
          // 6 + MARY 21 = 27 -> 9.
          {"Your Rational Thought Number is: ", "9", 1, {kRationalThoughtOpening}},
      }};
  return reading;
}

void ExpectComprehensiveReading(QString text, const ExpectedReading& expected) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  ASSERT_TRUE(text.startsWith(expected.header + "\n\n\n")) << text.left(80).toStdString();
  const QString footer = QStringLiteral("Report Generated By ") + SiteAddress + "\n\n\n\n";
  qsizetype at = expected.header.size() + 3;
  for (const ExpectedSection& s : expected.sections) {
    const QString head = QString::fromUtf8(s.heading) + QString::fromUtf8(s.number) + QString(s.breaks, u'\n');
    SCOPED_TRACE(head.trimmed().toStdString());
    const qsizetype end = text.indexOf(footer, at);
    ASSERT_GE(end, 0) << "no footer after " << text.mid(at, 80).toStdString();
    const QString section = text.mid(at, end - at);
    at = end + footer.size();
    EXPECT_TRUE(section.startsWith(head)) << section.left(head.size() + 60).toStdString();
    qsizetype from = head.size();
    for (size_t i = 0; i < s.lines.size(); ++i) {
      const char* line = s.lines[i];
      const QString wanted = QString::fromUtf8(line);
      qsizetype found = section.indexOf(wanted, from);
      if (i == 0) {
        EXPECT_EQ(found, from) << "not at once after the heading: " << line;
      } else {
        while (found > 0 && section.at(found - 1) != u'\n') found = section.indexOf(wanted, found + 1);
        EXPECT_GT(found, 0) << "no line beginning with " << line;
      }
      if (found < 0) break;
      from = found + wanted.size();
    }
    // The section's last paragraph has an empty line after it, before the footer.
    EXPECT_TRUE(section.endsWith("\n\n")) << section.right(60).toStdString();
  }
  EXPECT_EQ(text.mid(at), "\n\n");
}

}  // namespace readingtest
