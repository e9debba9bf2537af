// SPDX-License-Identifier: MIT
// zolt-server: locks a shop's PostgreSQL database so that a desk's account
// opens nothing beyond what the clerk logged on as may do, and unlocks it.

#include "ServerAddress.h"
#include "ServerLock.h"

#include <zolt/Error.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

namespace {

enum Exit { Done = 0, WrongUsage = 1, CannotOpen = 2, Failed = 3 };

int fail(Exit code, const QString &message)
{
    QTextStream(stderr) << "zolt-server: " << message << '\n';
    return code;
}

// postgresql://owner:password@host:port/database, a socket folder as ?host=/folder.
QSqlDatabase open(const QString &address)
{
    if (zolt::tools::ServerKindOf(address) != zolt::tools::ServerKind::PostgreSQL)
        throw zolt::Error(zolt::Error::InvalidArgument,
                          QStringLiteral("the database is named postgresql://owner@host/database: %1").arg(address));
    QSqlDatabase db = zolt::tools::AddServerDatabase(address, QStringLiteral("owner"));
    db.setConnectOptions(QStringLiteral("options=-cclient_min_messages=warning"));   // not "already exists, skipping"
    if (!db.open())
        throw zolt::Error(zolt::Error::DatabaseFailure,
                          QStringLiteral("cannot open %1: %2").arg(zolt::tools::ShownAddress(address), db.lastError().text()));
    return db;
}

int run(const QCommandLineParser &parser)
{
    const QStringList args = parser.positionalArguments();
    const QString role = parser.value(QStringLiteral("desk-role"));
    if (args.size() != 2 || (args[0] != QLatin1String("lock") && args[0] != QLatin1String("unlock")) || role.isEmpty())
        return fail(WrongUsage, QStringLiteral("usage: zolt-server lock|unlock postgresql://owner@host/database --desk-role ROLE"));
    QSqlDatabase db;
    try {
        db = open(args[1]);
    } catch (const zolt::Error &e) {
        return fail(CannotOpen, e.description());
    }
    try {
        if (args[0] == QLatin1String("lock"))
            zolt::server::Lock(db, role);
        else
            zolt::server::Unlock(db, role);
    } catch (const zolt::Error &e) {
        return fail(Failed, e.description());
    }
    QTextStream(stdout) << (args[0] == QLatin1String("lock")
                                ? QStringLiteral("Locked: desks connect as %1, or as logins that are members of it.\n")
                                : QStringLiteral("Unlocked: %1 writes the library's tables itself again.\n"))
                               .arg(role);
    return Done;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zolt-server"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZOLT_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Locks a PostgreSQL database of the ZOLT library: desks connect with the desk role (or logins that are\n"
        "its members), read what the dialogs show but never a password, and change the library's tables only\n"
        "through its functions, as the user they logged on as may. Run as the role that owns the tables.\n\n"
        "  lock DATABASE --desk-role ROLE     take the lock (safe to run again)\n"
        "  unlock DATABASE --desk-role ROLE   give ROLE its writes back\n\n"
        "DATABASE: postgresql://owner:password@host:port/name, a socket folder as ?host=/folder.\n"
        "Exit codes: 0 done; 1 wrong usage; 2 the database cannot be opened; 3 the lock could not be taken\n"
        "or given back (nothing changed)."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("lock or unlock"));
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("the shop's database"));
    parser.addOption({QStringLiteral("desk-role"), QStringLiteral("the role the desks connect with"), QStringLiteral("role")});
    parser.process(app);
    return run(parser);
}
