#pragma once
// Shared by every test program: a sandboxed home, so that no test ever reads or writes the
// user's own settings, registry store or documents.

#include <QApplication>
#include <QString>
#include <QtTest>

namespace testsupport {

// Points HOME and the XDG folders at a fresh temporary folder. Must run before QApplication.
void enterSandbox();
// The sandbox root (valid after enterSandbox()).
QString sandboxRoot();
// Absolute path of a file under tests/fixtures.
QString fixture(const QString &name);
// Reads / writes a whole file as bytes; fail the calling test through QVERIFY on error.
QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);

} // namespace testsupport

#define MARQUILL_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        testsupport::enterSandbox();                                                               \
        QApplication app(argc, argv);                                                              \
        app.setApplicationName(QStringLiteral("Marquill"));                                       \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
