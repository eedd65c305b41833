/*
 * Unit tests for the static text helpers of Character, run by QtTest without an application
 * object. Most checks are data-driven: a _data slot declares columns and named rows, and the slot
 * of the same name fetches each row and compares the result of one call, so a new case is just a
 * new row. The rows pin down exact edge behaviour: how trailing whitespace and line ends are cut,
 * which strings count as true, when a CSV cell gets quotes, and that validStringList leaves its
 * input unchanged.
 */
#include <tolva/util/Character.h>

#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

using tolva::util::character::Character;
using Rows = QList<QList<QString>>;

class TestCharacter : public QObject
{
    Q_OBJECT
private slots:
    void listToStr_data();
    void listToStr();
    void strToList();
    void strToBool_data();
    void strToBool();
    void boolToStr();
    void caseInsensitiveComparisons();
    void isMatch();
    void trailingTrim_data();
    void trailingTrim();
    void simplifyString();
    void removePreChar_data();
    void removePreChar();
    void removePreCharThrowsOnEmptyText();
    void validStringList_data();
    void validStringList();
    void csvField_data();
    void csvField();
    void csvJoin_data();
    void csvJoin();
};

void TestCharacter::listToStr_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("joined");
    QTest::newRow("two items") << QStringList{"a", "b"} << ","
                               << "a,b";
    QTest::newRow("trailing empty item") << QStringList{"a", ""} << ","
                                         << "a,";
    QTest::newRow("empty list") << QStringList{} << ","
                                << "";
    QTest::newRow("one empty item") << QStringList{""} << ","
                                    << "";
    QTest::newRow("long separator") << QStringList{"a", "b"} << "::"
                                    << "a::b";
    // The join does not treat percent markers as arguments, so they pass through unchanged in both
    // the items and the separator.
    QTest::newRow("place markers stay literal") << QStringList{"%1", "%2"} << "%3"
                                                << "%1%3%2";
    QTest::newRow("empty separator") << QStringList{"a", "b"} << ""
                                     << "ab";
}

void TestCharacter::listToStr()
{
    QFETCH(QStringList, items);
    QFETCH(QString, sep);
    QFETCH(QString, joined);
    QCOMPARE(Character::listToStr(items, sep), joined);
}

void TestCharacter::strToList()
{
    // Splitting keeps empty pieces, including the one after a trailing separator, so four items
    // come back.
    QCOMPARE(Character::strToList("a,,b,", ","), (QStringList{"a", "", "b", ""}));
    // The separator match is case-sensitive, so lowercase x is not a split point.
    QCOMPARE(Character::strToList("aXbxc", "X"), (QStringList{"a", "bxc"}));
}

// Only "1", and "on" in any letter case, read as true. Nothing is trimmed, so a leading blank,
// "on1" or "true" all give false.
void TestCharacter::strToBool_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("value");
    QTest::newRow("ON") << "ON" << true;
    QTest::newRow("on") << "on" << true;
    QTest::newRow("On") << "On" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("leading blank") << " on" << false;
    QTest::newRow("on1") << "on1" << false;
    QTest::newRow("true") << "true" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCharacter::strToBool()
{
    QFETCH(QString, text);
    QFETCH(bool, value);
    QCOMPARE(Character::strToBool(text), value);
}

void TestCharacter::boolToStr()
{
    // The second argument chooses the word form ON/OFF over the digits 1/0.
    QCOMPARE(Character::boolToStr(true, false), QString("1"));
    QCOMPARE(Character::boolToStr(false, false), QString("0"));
    QCOMPARE(Character::boolToStr(true, true), QString("ON"));
    QCOMPARE(Character::boolToStr(false, true), QString("OFF"));
}

void TestCharacter::caseInsensitiveComparisons()
{
    // isEqual compares whole strings ignoring case, while isStart and isEnd check only their own
    // end, so "sul" in the middle does not count.
    QVERIFY(Character::isEqual("Value", "vALUE"));
    QVERIFY(!Character::isEqual("Value", "Values"));
    QVERIFY(Character::isStart("Insulation", "INS"));
    QVERIFY(!Character::isStart("Insulation", "sul"));
    QVERIFY(Character::isEnd("Insulation", "ION"));
    QVERIFY(!Character::isEnd("Insulation", "ins"));
}

void TestCharacter::isMatch()
{
    // Patterns are searched anywhere in the text and anchors keep their meaning, so ^IR fails
    // because IR is not at the start.
    QVERIFY(Character::isMatch("mode=IR", "=I"));
    QVERIFY(!Character::isMatch("mode=IR", "^IR"));
    QVERIFY(Character::isMatch("mode=IR", "IR$"));
    // An unbalanced parenthesis makes the pattern invalid: isMatch then returns false and Qt
    // prints a warning, which ignoreMessage declares as expected.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("invalid QRegularExpression"));
    QVERIFY(!Character::isMatch("text", "("));
}

// Each row gives both functions' outputs for one input. As the rows fix it, removeEOL drops at
// most two trailing line-end characters, and simplifyEnd also drops one trailing blank or tab. For
// example, "a\n\n\n" keeps one line feed in both results.
void TestCharacter::trailingTrim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("simplifiedEnd");
    QTest::addColumn<QString>("withoutEOL");
    QTest::newRow("one blank") << "a "
                               << "a"
                               << "a ";
    QTest::newRow("two blanks lose one") << "a  "
                                         << "a "
                                         << "a  ";
    QTest::newRow("blank and line feed") << "a \n"
                                         << "a"
                                         << "a ";
    QTest::newRow("tab") << "a\t"
                         << "a"
                         << "a\t";
    QTest::newRow("CR LF") << "a\r\n"
                           << "a"
                           << "a";
    QTest::newRow("two line feeds") << "a\n\n"
                                    << "a"
                                    << "a";
    QTest::newRow("three line feeds keep the first") << "a\n\n\n"
                                                     << "a\n"
                                                     << "a\n";
    QTest::newRow("inner blank stays") << "a b"
                                       << "a b"
                                       << "a b";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestCharacter::trailingTrim()
{
    QFETCH(QString, text);
    QFETCH(QString, simplifiedEnd);
    QFETCH(QString, withoutEOL);
    QCOMPARE(Character::simplifyEnd(text), simplifiedEnd);
    QCOMPARE(Character::removeEOL(text), withoutEOL);
}

void TestCharacter::simplifyString()
{
    // Every whitespace character goes, inner tabs and line ends included, rather than being
    // collapsed to one blank, so the number and unit end up joined.
    QCOMPARE(Character::simplifyString(" 1.5\tM\r\nΩ "), QString("1.5MΩ"));
}

// Leading copies of c are removed, but the character before a point and the last character always
// stay, so "000" becomes "0" and never the empty string.
void TestCharacter::removePreChar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("c");
    QTest::addColumn<QString>("result");
    QTest::newRow("0007") << "0007" << '0' << "7";
    QTest::newRow("000.5 keeps the zero before the point") << "000.5" << '0' << "0.5";
    QTest::newRow("000 keeps the last character") << "000" << '0' << "0";
    QTest::newRow("7") << "7" << '0' << "7";
    QTest::newRow("0") << "0" << '0' << "0";
    QTest::newRow("other character") << "  x" << ' ' << "x";
    QTest::newRow("nothing to remove") << "1200" << '0' << "1200";
}

void TestCharacter::removePreChar()
{
    QFETCH(QString, text);
    QFETCH(char, c);
    QFETCH(QString, result);
    QCOMPARE(QString::fromStdString(Character::removePreChar(text.toStdString(), c)), result);
}

void TestCharacter::removePreCharThrowsOnEmptyText()
{
    // Empty input throws std::out_of_range rather than returning an empty string, so a caller must
    // not pass empty text.
    QVERIFY_EXCEPTION_THROWN(Character::removePreChar(std::string(), '0'), std::out_of_range);
}

void TestCharacter::validStringList_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<Rows>("valid");
    // A row is dropped when it is empty or when its first cell, after leading blanks and tabs,
    // begins with prefix. Later cells are not looked at, so {"", "#"} survives.
    const Rows rows{{"#x", "1"}, {}, {" \t#x"}, {"x#", "2"}, {"y"}, {"", "#"}};
    QTest::newRow("hash comments") << rows << "#" << Rows{{"x#", "2"}, {"y"}, {"", "#"}};
    // An empty pattern matches at the start of every first cell, even an empty one, so no row is
    // kept.
    QTest::newRow("empty prefix drops everything") << rows << "" << Rows{};
    // prefix is a regular expression, so one alternation drops both comment styles.
    QTest::newRow("prefix is a pattern") << Rows{{"//a"}, {"b"}, {"-c"}} << "(//|-)" << Rows{{"b"}};
}

void TestCharacter::validStringList()
{
    QFETCH(Rows, rows);
    QFETCH(QString, prefix);
    QFETCH(Rows, valid);
    // The copy lets the test check that validStringList returns a new list and leaves its argument
    // as it was.
    const Rows before = rows;
    QCOMPARE(Character::validStringList(rows, prefix), valid);
    QCOMPARE(rows, before);
}

void TestCharacter::csvField_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "1.5 MΩ"
                           << ","
                           << "1.5 MΩ";
    QTest::newRow("empty") << ""
                           << ","
                           << "";
    // A field is quoted when it holds the separator, a double quote, a line feed or a carriage
    // return, and each inner quote is doubled.
    QTest::newRow("comma") << "a,b"
                           << ","
                           << "\"a,b\"";
    QTest::newRow("quote doubled") << "say \"hi\""
                                   << ","
                                   << "\"say \"\"hi\"\"\"";
    QTest::newRow("line feed") << "a\nb"
                               << ","
                               << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << ","
                                     << "\"a\rb\"";
    QTest::newRow("other separator") << "a,b;c"
                                     << ";"
                                     << "\"a,b;c\"";
    // Only the given separator counts, so a comma stays plain once the separator is a semicolon.
    QTest::newRow("comma with other separator") << "a,b"
                                                << ";"
                                                << "a,b";
    // Before its separator, x| would let || be found a character early.
    QTest::newRow("ends in the start of a repeating separator") << "x|"
                                                                << "||"
                                                                << "\"x|\"";
    // Here "xa" followed by "ab" gives "xaab", whose first "ab" is still the real boundary, so no
    // quotes are needed.
    QTest::newRow("ends in the start of a separator that cannot begin early") << "xa"
                                                                              << "ab"
                                                                              << "xa";
    // csvField on its own leaves a trailing blank unquoted; csvJoin quotes one only in the last
    // cell.
    QTest::newRow("trailing blank alone needs no quotes") << "a "
                                                          << ","
                                                          << "a ";
}

void TestCharacter::csvField()
{
    QFETCH(QString, cell);
    QFETCH(QString, sep);
    QFETCH(QString, field);
    QCOMPARE(Character::csvField(cell, sep), field);
}

void TestCharacter::csvJoin_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("line");
    // With no awkward cells csvJoin matches listToStr, including the trailing separator before an
    // empty last cell.
    QTest::newRow("plain cells as listToStr") << QStringList{"12:00:01", "1.5 MΩ", ""} << ","
                                              << "12:00:01,1.5 MΩ,";
    QTest::newRow("awkward cells") << QStringList{"a,b", "\"", "x\ny"} << ","
                                   << "\"a,b\",\"\"\"\",\"x\ny\"";
    QTest::newRow("carriage return") << QStringList{"x\ry", "z"} << ","
                                     << "\"x\ry\",z";
    // Only the last cell is quoted for a trailing blank, so the line never ends in whitespace,
    // while "a " in first place stays plain.
    QTest::newRow("last cell ending in a blank") << QStringList{"a ", "b "} << ","
                                                 << "a ,\"b \"";
    QTest::newRow("last cell ending in a tab") << QStringList{"a\t"} << ","
                                               << "\"a\t\"";
    // With a tab separator, an empty last cell would leave the line ending in a tab, so it is
    // written as a pair of quotes.
    QTest::newRow("empty last cell after a tab") << QStringList{"a", "", ""} << "\t"
                                                 << "a\t\t\"\"";
    QTest::newRow("last cell quoted and ending in a blank") << QStringList{"x", "y, "} << ","
                                                            << "x,\"y, \"";
    QTest::newRow("other separator") << QStringList{"a;b", "c,d"} << ";"
                                     << "\"a;b\";c,d";
    QTest::newRow("separator of two characters") << QStringList{"a::b", "c:d", "e "} << "::"
                                                 << "\"a::b\"::c:d::\"e \"";
    // Each cell is judged on its own: "x|" and "|" are quoted and the empty cell stays empty, so
    // the line holds four bars in a row from two separators around nothing.
    QTest::newRow("cells ending in the start of a separator of two characters")
        << QStringList{"x|", "", "|", "y"} << "||"
        << "\"x|\"||||\"|\"||y";
    QTest::newRow("empty") << QStringList{} << ","
                           << "";
}

void TestCharacter::csvJoin()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, sep);
    QFETCH(QString, line);
    QCOMPARE(Character::csvJoin(cells, sep), line);
}

// The generated main creates no QApplication, so these helpers are tested with no application
// object.
QTEST_APPLESS_MAIN(TestCharacter)
#include "tst_character.moc"
