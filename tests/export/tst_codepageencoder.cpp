/*
 * Checks CodePageEncoder against exact Windows-1252 bytes: plain ASCII passes through, letters the
 * code page holds become single bytes, and each character it lacks becomes one "?". The encoder is
 * built from a code page name, and an unknown name gives an invalid encoder whose output is empty.
 */
#include "export/CodePageEncoder.h"

#include <QTest>

class TestCodePageEncoder : public QObject
{
    Q_OBJECT

private slots:
    void windows1252_data();
    void windows1252();
    void unknownCodePage();
};

void TestCodePageEncoder::windows1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("ascii") << "Preis;\"x\"\r\n" << QByteArray("Preis;\"x\"\r\n");
    QTest::addRow("umlaut, sharp s, superscript two") << QString::fromUtf8("Wohnfläche Straße m²")
                                                      << QByteArray("Wohnfl\xe4"
                                                                    "che Stra\xdf"
                                                                    "e m\xb2");
    QTest::addRow("euro sign") << QString::fromUtf8("5 €") << QByteArray("5 \x80");
    QTest::addRow("no mapping") << QString::fromUtf8("中") << QByteArray("?");
    // The emoji is a surrogate pair in the QString but counts as a single missing character, so it
    // yields one "?", not two.
    QTest::addRow("outside the basic plane is one character")
        << QString::fromUtf8("a😀b") << QByteArray("a?b");
    // An unpaired high surrogate is still replaced, here by a single "?".
    QTest::addRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    // Best fit where the table has one: fullwidth Latin letters fall back to ASCII.
    QTest::addRow("best fit") << QString::fromUtf8("Ａ") << QByteArray("A");
    // Characters that render as nothing still leave a trace, as any other missing one.
    QTest::addRow("zero-width and direction marks")
        << QString::fromUtf8("a\u200Bb\u200F\u202E") << QByteArray("a?b??");
    // A null string encodes to an empty array rather than failing.
    QTest::addRow("empty") << QString() << QByteArray();
}

void TestCodePageEncoder::windows1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const CodePageEncoder encoder("windows-1252");
    // Checked before encoding so that a code page missing from the system fails here, not as a
    // byte mismatch.
    QVERIFY(encoder.isValid());
    QCOMPARE(encoder.encode(text), bytes);
}

void TestCodePageEncoder::unknownCodePage()
{
    const CodePageEncoder encoder("no-such-code-page");
    QVERIFY(!encoder.isValid());
    // An invalid encoder returns no bytes at all, not a string of "?".
    QCOMPARE(encoder.encode(QStringLiteral("x")), QByteArray());
}

QTEST_GUILESS_MAIN(TestCodePageEncoder)
#include "tst_codepageencoder.moc"
