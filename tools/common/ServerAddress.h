// SPDX-License-Identifier: MIT
#pragma once

// A database server named as the tools' command lines name it:
// postgresql://user:password@host:port/name, or mysql://… (mariadb://…) for
// MariaDB, a socket folder as ?host=/folder (MariaDB's socket there is
// mysqld.sock).

#include <QSqlDatabase>
#include <QString>

namespace zolt::tools {

enum class ServerKind { None, PostgreSQL, MariaDB };

// The kind of server the address names; None for anything else (a file).
ServerKind ServerKindOf(const QString &address);

// A connection, not yet opened, to the server address names, with the
// driver its kind takes; invalid when it names no server.
QSqlDatabase AddServerDatabase(const QString &address, const QString &connectionName);

// The address as it may be shown: without its password.
QString ShownAddress(const QString &address);

} // namespace zolt::tools
