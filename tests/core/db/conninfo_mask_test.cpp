// No password of a connection string reaches a message, however it is
// written: the mask itself, then the messages of a broken connection file and
// of a broken connection string given to the server engine.

#include "db/conninfo_mask.h"
#include "db/db_error.h"
#include "db/pg_connection.h"
#include "db/server_connect_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tabulon;

namespace {

struct MaskCase {
    const char* text;
    const char* expected;
    const char* conninfo = ""; // the string the text is about
};

class PasswordMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(PasswordMaskTest, MasksEverySpellingAndKeepsTheRest) {
    const MaskCase& c = GetParam();
    const QString masked = MaskPasswords(QString::fromUtf8(c.text), QString::fromUtf8(c.conninfo));
    EXPECT_EQ(masked, QString::fromUtf8(c.expected));
    EXPECT_FALSE(masked.contains(QStringLiteral("Secret"), Qt::CaseInsensitive));
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, PasswordMaskTest,
    ::testing::Values(
        MaskCase{"host=db password=Secret user=clerk", "host=db password=*** user=clerk"},
        MaskCase{"PassWord = 'Sec ret\\' x' host=db", "PassWord = *** host=db"},
        MaskCase{"host=db password:Secret user=clerk", "host=db password:*** user=clerk"},
        MaskCase{"host=db password=\"Secret", "host=db password=***"},
        MaskCase{"host=db password='Secret and the rest", "host=db password=***"},
        MaskCase{"pwd=Secret;passwd=Secret;sslpassword=Secret",
                 "pwd=***;passwd=***;sslpassword=***"},
        MaskCase{"postgresql://clerk:Secret@db/tabulon", "postgresql://clerk:***@db/tabulon"},
        MaskCase{"postgres://clerk:Se@cret:x@db:5432", "postgres://clerk:***@db:5432"},
        MaskCase{"postgresql://db/tabulon?user=clerk&password=Secret&sslmode=require",
                 "postgresql://db/tabulon?user=clerk&password=***&sslmode=require"},
        // libpq's own messages quote the broken part.
        MaskCase{"missing \"=\" after \"password:Secret\" in connection info string",
                 "missing \"=\" after \"password:***\" in connection info string"},
        MaskCase{"invalid port number: \"Secret\"", "invalid port number: \"***\"",
                 "postgresql://clerk:Secret@db:Secret"},
        // What is no password stays.
        MaskCase{"FATAL:  password authentication failed for user \"clerk\"",
                 "FATAL:  password authentication failed for user \"clerk\""},
        MaskCase{"passfile=/home/clerk/.pgpass host=db", "passfile=/home/clerk/.pgpass host=db"},
        MaskCase{"user=clerk2 host=db", "user=clerk2 host=db", "password=clerk"}));

// A broken connection file and a broken connection string, each with the
// password spelled as the clerk might have.
class BrokenConnectionStringTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenConnectionStringTest, TheMessageHoldsNoPassword) {
    const QString conninfo = QString::fromUtf8(GetParam());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tabulon-db.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(conninfo.toUtf8() + '\n');
    file.close();
    for (const auto& open : std::initializer_list<std::function<void()>>{
             [&] { ReadServerConnectFile(path); }, [&] { PgConnection connection(conninfo); }}) {
        try {
            open();
            ADD_FAILURE() << "accepted " << conninfo.toStdString();
        } catch (const DbError& e) {
            EXPECT_FALSE(e.Description().contains(QStringLiteral("Secret")))
                << e.Description().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Spellings, BrokenConnectionStringTest,
                         ::testing::Values("host=127.0.0.1 port=1 password:Secret",
                                           "host=127.0.0.1 port=1 password=Secret'quoted",
                                           "postgresql://clerk:Secret@[::1",
                                           "postgresql://clerk:Secret@127.0.0.1:Secret/x"));

} // namespace
