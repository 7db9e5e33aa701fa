/*
 * Tests how typed text is brought into the code page. NearestInCodePage replaces each character
 * with the closest form the code page holds, or drops it. CodePageHolds tells whether a text fits
 * whole, and KeptFormNote lists the texts that change. Each table row pairs a typed text with its
 * expected kept text and is checked three ways.
 */
#include "TestMain.h"
#include "core/CodePage.h"

using namespace kvora;

class TestCodePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textsTakeTheirNearestHeldForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");

        // Cyrillic letters including ё, guillemets, dashes, the euro and numero signs, and curly
        // quotes all pass unchanged.
        QTest::newRow("held as it is") << "Пётр, ЁЖ; «цена» — 5€ № 3 „да“ ‘x’ …"
                                       << "Пётр, ЁЖ; «цена» — 5€ № 3 „да“ ‘x’ …";
        QTest::newRow("marks off Latin letters") << "Müller Crème brûlée Ñandú"
                                                 << "Muller Creme brulee Nandu";
        QTest::newRow("fraction spelt out") << "½ кг и ¾"
                                            << "1/2 кг и 3/4";
        QTest::newRow("rouble sign") << "100 ₽"
                                     << "100 р.";
        QTest::newRow("ligatures and letters without marks") << "Straße Æsir Łódź ﬁx"
                                                             << "Strasse AEsir Lodz fix";
        // The emoji and the check mark are dropped but the blanks around them stay, so the kept
        // text ends in two blanks.
        QTest::newRow("check mark and emoji left out")
            << QString::fromUtf8("Шоколад Müller ½ \xF0\x9F\x8E\x84 ✓") << "Шоколад Muller 1/2  ";
        // An emoji with a variation selector and a joiner goes whole.
        QTest::newRow("emoji sequence")
            << QString::fromUtf8("a\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xEF\xB8\x8F")
            << "a";
        QTest::newRow("minus, dashes and times") << "2−1 ‐ 3×4"
                                                 << "2-1 - 3x4";
        QTest::newRow("full-width and super-scripts") << "ＡＢ１ m²"
                                                      << "AB1 m2";
        // Letters typed as a base letter and a mark are the one letter the code page holds.
        QTest::newRow("decomposed й and ё") << QString::fromUtf16(u"и\u0306 е\u0308") << "й ё";
        QTest::newRow("stress mark on Cyrillic dropped")
            << QString::fromUtf16(u"моло\u0301ко") << "молоко";
        // Letters with no near form are dropped rather than replaced, leaving only the hyphen.
        QTest::newRow("letter with no near form") << "Ққ-ә"
                                                  << "-";
        QTest::newRow("empty") << QString() << QString();
    }
    void textsTakeTheirNearestHeldForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(NearestInCodePage(typed), kept);
        // The kept text must itself fit and must map to itself, so running the mapping a second
        // time never changes a text further.
        QVERIFY2(CodePageHolds(kept), "the kept form is one the code page holds whole");
        QCOMPARE(NearestInCodePage(kept), kept);
    }

    // The note names every text that changes, as typed and as kept, and nothing when none does.
    void noteNamesOnlyChangedTexts()
    {
        QCOMPARE(KeptFormNote({"хлеб", "01.02.2026"}), QString());
        // The date and the Cyrillic word already fit, so only the Müller text appears: as typed,
        // then an arrow, then its kept form.
        const QString note = KeptFormNote({"01.02.2026", "Müller ½", "хлеб"});
        QVERIFY(note.contains("«Müller ½» → «Muller 1/2»"));
        QVERIFY(!note.contains("хлеб"));
        QVERIFY(!note.contains("01.02.2026"));
    }
};

KVORA_TEST_MAIN(TestCodePage)
#include "TestCodePage.moc"
