/*
 * Tests SectionReader, which splits a data file's text into lines and answers two kinds of
 * lookups: keyValue for one key in a section, and sectionText or takeSectionText for a whole
 * section as text. Most slots are data-driven: a _data slot builds a table of rows, and the
 * matching slot fetches each row and checks one reader built from that row's text. The later slots
 * go through the disk instead. They use ReadDataText and LoadDataFile with a StorageFixture and
 * its recording dialogs, checking which messages appear. They also check that takeSectionText lets
 * the reader's text go, so later lookups on the same reader come back empty.
 */
#include "FakeDialogs.h"
#include "StorageFixture.h"
#include "TestMain.h"
#include "storage/DataFile.h"
#include "storage/SectionReader.h"

using namespace kvora;
using kvora::test::FakeDialogs;

// A file as the writer lays it out, with a notes line that looks like a phone key.
static const QString Written = QStringLiteral("type=Kvora60st\r\n"
                                              "[user]\r\n"
                                              "name=Иван \r\n"
                                              "bal=10\r\n"
                                              "[oldzan]\r\n"
                                              "zan1=5\t1.1\tА=Б\t\r\n"
                                              "[dohod]\r\n"
                                              "d1=1\r\n"
                                              "d2=2\r\n"
                                              "d5=5\r\n"
                                              "d10=10\r\n"
                                              "[phones]\r\n"
                                              "[notes]\r\n"
                                              "p7=not a phone\r\n"
                                              "\r\n");

// Each test builds its own reader or fixture, so no state is shared between rows or slots.
class TestSectionReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Line-break rules: CR LF or a lone CR ends a line; a lone LF stays inside the line; text
    // after the last break is still a line. Empty text has no lines, while a single CR LF gives
    // one empty line.
    void linesFollowTheReadersBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF ends a line") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lone CR ends a line") << "a\rb" << QStringList{"a", "b"};
        QTest::newRow("lone LF belongs to the line") << "a\nb\r\nc" << QStringList{"a\nb", "c"};
        // In "a\r\n\nb" the CR LF closes "a", and the LF that follows is not a break of its own,
        // so it starts the second line as "\nb".
        QTest::newRow("LF after CR LF starts the next line")
            << "a\r\n\nb" << QStringList{"a", "\nb"};
        QTest::newRow("last line without a break") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("empty text has no lines") << "" << QStringList{};
        QTest::newRow("one empty line") << "\r\n" << QStringList{""};
        // In "a\r\r\n" the first CR ends "a", then the CR LF ends an empty line, giving {"a", ""}.
        QTest::newRow("CR CR LF gives an empty line") << "a\r\r\n" << QStringList{"a", ""};
    }
    // Rebuilds the line list through lineCount and line(i), converting each returned view with
    // toString before comparing.
    void linesFollowTheReadersBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        const SectionReader reader(text);
        QStringList got;
        for (qsizetype i = 0; i < reader.lineCount(); ++i)
            got.append(reader.line(i).toString());
        QCOMPARE(got, lines);
    }

    // keyValue rules: section and key match without regard to case; the key must run exactly up to
    // the first '=', with no blanks around it. The value is the rest of the line, trailing blanks
    // included. The search stops at the next header, and anything not found reads as an empty
    // string.
    void keyValueFollowsTheMatchingRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The type line comes before any header, so it is found under the empty section name.
        QTest::newRow("type line in the empty section") << Written << ""
                                                        << "type"
                                                        << "Kvora60st";
        QTest::newRow("trailing space kept") << Written << "user"
                                             << "name"
                                             << "Иван ";
        QTest::newRow("equals sign inside the value") << Written << "oldzan"
                                                      << "zan1"
                                                      << "5\t1.1\tА=Б\t";
        QTest::newRow("key d1 is not d10") << Written << "dohod"
                                           << "d1"
                                           << "1";
        QTest::newRow("two-digit key") << Written << "dohod"
                                       << "d10"
                                       << "10";
        // Written has d1, d2, d5 and d10 but no d3, so d3 reads as empty.
        QTest::newRow("gap slot reads empty") << Written << "dohod"
                                              << "d3"
                                              << "";
        QTest::newRow("section without lines") << Written << "phones"
                                               << "p1"
                                               << "";
        // p7 exists only under [notes], which follows the empty [phones]; the empty result shows
        // the lookup does not run past the [notes] header.
        QTest::newRow("search stops at the next header") << Written << "phones"
                                                         << "p7"
                                                         << "";
        // Here bal1=3 comes before bal=4, so a prefix match would give "3"; "4" shows the key has
        // to end at the '='.
        QTest::newRow("bal of the user section is not bal1") << "[user]\r\nbal1=3\r\nbal=4\r\n"
                                                             << "user"
                                                             << "bal"
                                                             << "4";
        QTest::newRow("missing section") << Written << "rashod"
                                         << "ras1"
                                         << "";
        QTest::newRow("capital header and key") << "[USER]\r\nNAME=Пётр\r\n"
                                                << "user"
                                                << "name"
                                                << "Пётр";
        // For keyValue a header counts when its line starts with "[user]", even with trailing
        // text; sectionText is stricter (see the row "header must be the whole line").
        QTest::newRow("header matches as a prefix of its line") << "[user] old\r\nname=x\r\n"
                                                                << "user"
                                                                << "name"
                                                                << "x";
        // The first matching line wins even when its value is empty, so the later "name=late" is
        // never reached.
        QTest::newRow("empty value") << "[user]\r\nname=\r\nname=late\r\n"
                                     << "user"
                                     << "name"
                                     << "";
        QTest::newRow("no blank before the key") << "[user]\r\n name=x\r\n"
                                                 << "user"
                                                 << "name"
                                                 << "";
        QTest::newRow("no blank before the equals sign") << "[user]\r\nname =x\r\n"
                                                         << "user"
                                                         << "name"
                                                         << "";
        // The empty section ends at the first header, so a type line under [user] is not found
        // with section "".
        QTest::newRow("empty section ends at the first header") << "[user]\r\ntype=Kvora60st\r\n"
                                                                << ""
                                                                << "type"
                                                                << "";
        QTest::newRow("type key in capitals") << "TYPE=Kvora60st\r\n"
                                              << ""
                                              << "type"
                                              << "Kvora60st";
        QTest::newRow("file of one empty line") << "\r\n"
                                                << ""
                                                << "type"
                                                << "";
        // Only the first [user] header opens the section; the second [user] header ends it, so
        // name=x after it is not found.
        QTest::newRow("first matching header counts") << "[user]\r\n[user]\r\nname=x\r\n"
                                                      << "user"
                                                      << "name"
                                                      << "";
    }
    void keyValueFollowsTheMatchingRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // A fresh reader is built for every row, so no row depends on an earlier lookup.
        QCOMPARE(SectionReader(text).keyValue(section, key), value);
    }

    // sectionText joins the lines after the header with CR LF. Only a final empty line at the very
    // end of the text is dropped. E.g. lines "текст", "", "" give "текст\r\n", but "a", ""
    // followed by "[x]" keep the empty line and give "a\r\n".
    void sectionTextGivesBackTheNotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("notes");
        // Texts as the writer leaves them: notes, then one empty line.
        QTest::newRow("empty line inside kept") << "[notes]\r\nодин\r\n\r\nдва\r\n\r\n"
                                                << "один\r\n\r\nдва";
        QTest::newRow("empty lines at the start kept") << "[notes]\r\n\r\n\r\nтекст\r\n\r\n"
                                                       << "\r\n\r\nтекст";
        QTest::newRow("line break at the end kept") << "[notes]\r\nтекст\r\n\r\n\r\n"
                                                    << "текст\r\n";
        QTest::newRow("empty notes") << "[notes]\r\n\r\n\r\n"
                                     << "";
        QTest::newRow("single character") << "[notes]\r\nx\r\n\r\n"
                                          << "x";
        QTest::newRow("capital header") << "[NOTES]\r\nx\r\n\r\n"
                                        << "x";
        // With no closing empty line, the last line "y" is kept whole.
        QTest::newRow("without the closing empty line") << "[notes]\r\nx\r\ny"
                                                        << "x\r\ny";
        // The lone CR splits "a" and "b" into two lines, and the join puts CR LF between them.
        QTest::newRow("lone CR becomes CR LF") << "[notes]\r\na\rb\r\n\r\n"
                                               << "a\r\nb";
        QTest::newRow("lone LF stays") << "[notes]\r\na\nb\r\n\r\n"
                                       << "a\nb";
        QTest::newRow("ends at a header") << "[notes]\r\na\r\n\r\n[x]\r\nb\r\n"
                                          << "a\r\n";
        // Every [notes] header contributes its lines: "a" from the first and "b" from the second
        // join to "a\r\nb".
        QTest::newRow("a later header adds its lines")
            << "[notes]\r\na\r\n[x]\r\n[notes]\r\nb\r\n\r\n"
            << "a\r\nb";
        // "[notes] x" is not a whole-line header, so no section is found, yet a value (the empty
        // string) is still returned.
        QTest::newRow("header must be the whole line") << "[notes] x\r\na\r\n"
                                                       << "";
        QTest::newRow("no such section") << "[user]\r\nname=x\r\n"
                                         << "";
        QTest::newRow("header followed by a header") << "[notes]\r\n[x]\r\n"
                                                     << "";
    }
    void sectionTextGivesBackTheNotes()
    {
        QFETCH(QString, text);
        QFETCH(QString, notes);
        // In every row, including the ones with no such section, sectionText returns a value, and
        // the next line insists on it.
        const std::optional<QString> got = SectionReader(text).sectionText(u"notes");
        QVERIFY(got.has_value());
        QCOMPARE(*got, notes);
    }

    // The check for lone CRs goes through long notes several characters at a time: a lone CR
    // at any place in a run of them, or at the very end of the text, is still found.
    void loneCrAnywhereInLongNotesBecomesCrLf()
    {
        const QString lines = QStringLiteral("первая\r\nвторая строка\r\nтретья строка заметок");
        // Tries each position in the three lines, skipping the existing CR and LF characters, so
        // each variant holds exactly one lone CR.
        for (qsizetype at = 0; at < lines.size(); ++at) {
            if (lines.at(at) == u'\r' || lines.at(at) == u'\n')
                continue;
            QString lone = lines;
            // The character at this position is overwritten, not moved: the expected notes lose it
            // and get CR LF in its place.
            lone[at] = u'\r';
            QString notes = lines;
            notes.replace(at, 1, QStringLiteral("\r\n"));
            const QString text = "[notes]\r\n" + lone + "\r\n\r\n";
            QCOMPARE(SectionReader(text).sectionText(u"notes").value_or("-"), notes);
            // takeSectionText runs on a fresh reader and must agree with sectionText for every
            // position.
            QCOMPARE(SectionReader(text).takeSectionText(u"notes").value_or("-"), notes);
        }
        // A lone CR at the very end of the text only ends the last line, so the result is the
        // three lines unchanged.
        const QString endingInCr = "[notes]\r\n" + lines + "\r";
        QCOMPARE(SectionReader(endingInCr).takeSectionText(u"notes").value_or("-"), lines);
        const QString asWritten = "[notes]\r\n" + lines + "\r\n\r\n";
        QCOMPARE(SectionReader(asWritten).takeSectionText(u"notes").value_or("-"), lines);
    }

    // A file whose last line is the [notes] header still loads: LoadDataFile returns true, but the
    // notes stay empty and exactly one critical error message is shown.
    void notesHeaderOnTheLastLineIsAReadFailure()
    {
        kvora::test::StorageFixture f;
        const QString path = f.path("last.kv6");
        QVERIFY(kvora::test::WriteText(path, "type=Kvora60st\r\n[user]\r\nbal=0\r\n[notes]\r\n"));
        QVERIFY(LoadDataFile(f.app, path, QString()));
        QCOMPARE(f.app.budget.data().notes, QString());
        QCOMPARE(f.dialogs.texts(), QStringList{"Ошибка при загрузке данных!"});
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Critical);
    }

    void lookupsAnswerAlikeInAnyOrder()
    {
        kvora::test::StorageFixture f;
        const QString path = f.path("written.kv6");
        QVERIFY(kvora::test::WriteText(path, Written));
        // ReadDataText reads Written from disk into a reader that the following lookups share.
        SectionReader file = ReadDataText(f.dialogs, path);
        // The notes section holds one line that looks like a key. The closing empty line of
        // Written is dropped, leaving "p7=not a phone".
        QCOMPARE(file.sectionText(u"notes").value_or("-"), QString("p7=not a phone"));
        QCOMPARE(file.keyValue(u"dohod", u"d5"), QString("5"));
        QCOMPARE(file.keyValue(u"", u"type"), QString("Kvora60st"));
        // Repeating the lookup after other lookups gives the same answer, so earlier lookups leave
        // the reader unchanged.
        QCOMPARE(file.keyValue(u"dohod", u"d5"), QString("5"));
        // Taking the notes, a load's last lookup, lets the text go.
        QCOMPARE(file.takeSectionText(u"notes").value_or("-"), QString("p7=not a phone"));
        // After takeSectionText the same lookup that gave "5" just before now gives an empty
        // string.
        QCOMPARE(file.keyValue(u"dohod", u"d5"), QString());
        // A successful read shows no dialog at all.
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    // A missing file gives one information message, and the reader then acts on empty text.
    void unreadableDataFileGivesEmptyText()
    {
        kvora::test::StorageFixture f;
        const SectionReader file = ReadDataText(f.dialogs, f.path("missing.kv6"));
        QCOMPARE(f.dialogs.texts(), QStringList{"Ошибка при открытии служебного файла."});
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        QCOMPARE(file.keyValue(u"", u"type"), QString());
        // sectionText still returns a value here, the empty string, since value_or's "-" never
        // appears.
        QCOMPARE(file.sectionText(u"notes").value_or("-"), QString());
    }
};

KVORA_TEST_MAIN(TestSectionReader)
#include "TestSectionReader.moc"
