// SPDX-License-Identifier: MIT
#include "DemoDatabase.h"

#include <zolt/DriverSql.h>
#include <zolt/Error.h>
#include <zolt/Password.h>
#include <zolt/Schema.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

namespace {

// Written as the library writes SQL; "{text}" is the engine's case-blind text.
const char *const SampleRows[] = {
    "ALTER TABLE Groups ADD COLUMN DanhMuc INTEGER DEFAULT 0",
    "ALTER TABLE Groups ADD COLUMN ChungTu INTEGER DEFAULT 0",
    "ALTER TABLE Groups ADD COLUMN BaoCao INTEGER DEFAULT 0",
    "ALTER TABLE Groups ADD COLUMN HeThong INTEGER DEFAULT 0",
    "INSERT INTO Groups VALUES (1, 'Quản trị hệ thống', 'Mọi quyền', 7, 7, 3, 7)",
    "INSERT INTO Groups VALUES (8, 'Nhân viên bán hàng', 'Bán hàng và xem danh mục', 1, 6, 0, 4)",
    "INSERT INTO Options VALUES ('Config', 'PasswordStore', 'argon2id', 'Mật khẩu lưu bằng Argon2id')",
    "INSERT INTO Options VALUES ('Config', 'LogonAttempts', '5', 'Sai quá 5 lần thì phải chờ')",
    "INSERT INTO Options VALUES ('Config', 'LogonLogDays', '30', 'Giữ nhật ký đăng nhập 30 ngày')",
    "INSERT INTO Menu VALUES (1, 'Danh mục')",
    "INSERT INTO Menu VALUES (2, 'Chứng từ')",
    "INSERT INTO Menu VALUES (3, 'Báo cáo')",
    "INSERT INTO Menu VALUES (4, 'Hệ thống')",
    "INSERT INTO SubMenu VALUES (1, 'Hàng hoá', 1)",
    "INSERT INTO SubMenu VALUES (2, 'Khách hàng', 1)",
    "INSERT INTO SubMenu VALUES (3, 'Nhà cung cấp', 1)",
    "INSERT INTO SubMenu VALUES (4, 'Phiếu nhập kho', 2)",
    "INSERT INTO SubMenu VALUES (5, 'Phiếu xuất kho', 2)",
    "INSERT INTO SubMenu VALUES (6, 'Hoá đơn bán hàng', 2)",
    "INSERT INTO SubMenu VALUES (7, 'Tồn kho', 3)",
    "INSERT INTO SubMenu VALUES (8, 'Doanh thu theo ngày', 3)",
    "INSERT INTO SubMenu VALUES (9, 'Người sử dụng', 4)",
    "INSERT INTO SubMenu VALUES (10, 'Nhóm người sử dụng', 4)",
    "INSERT INTO SubMenu VALUES (11, 'Đổi mật khẩu', 4)",
    "CREATE TABLE Hang (MaHang {text} PRIMARY KEY, TenHang {text}, DonVi {text}, GiaBan DOUBLE PRECISION, NgayNhap {text}, MaNCC {text})",
    "CREATE TABLE DonVi (Code {text} PRIMARY KEY, Name {text})",
    "INSERT INTO DonVi VALUES ('gói', 'Gói'), ('hộp', 'Hộp'), ('chai', 'Chai'), ('thùng', 'Thùng'), ('kg', 'Ki-lô-gam')",
    "CREATE TABLE NhaCungCap (Code {text} PRIMARY KEY, Name {text})",
    "INSERT INTO NhaCungCap VALUES ('NCC01', 'Công ty Hảo Hạng'), ('NCC02', 'Nguyễn Văn An'),"
    " ('NCC03', 'Đường Sài Gòn'), ('NCC04', 'Nguyên Phát'), ('NCC05', 'Tạp hoá Bình Minh'), ('NCC06', 'Nguyen Thi Hoa')",
    "INSERT INTO LstFld VALUES (1, 'MaHang', 'Mã hàng', 'Hang', 'SELECT MaHang, TenHang FROM Hang WHERE TenHang', 10)",
    "INSERT INTO LstFld VALUES (2, 'TenHang', 'Tên hàng', 'Hang', NULL, 10)",
    "INSERT INTO LstFld VALUES (3, 'DonVi', 'Đơn vị tính', 'Hang', 'DonVi', 11)",
    "INSERT INTO LstFld VALUES (4, 'GiaBan', 'Giá bán', 'Hang', NULL, 3)",
    "INSERT INTO LstFld VALUES (5, 'NgayNhap', 'Ngày nhập', 'Hang', NULL, 8)",
    "INSERT INTO LstFld VALUES (6, 'MaNCC', 'Nhà cung cấp', 'Hang', 'NhaCungCap', 11)",
    "INSERT INTO Operator VALUES (1, 'LIKE', 'Bắt đầu bằng', 10)",
    "INSERT INTO Operator VALUES (2, '=', 'Bằng', 10)",
    "INSERT INTO Operator VALUES (3, 'IN', 'Thuộc danh sách', 10)",
    "INSERT INTO Operator VALUES (4, '=', 'Bằng', 11)",
    "INSERT INTO Operator VALUES (5, 'LIKE', 'Bắt đầu bằng', 11)",
    "INSERT INTO Operator VALUES (6, '>', 'Lớn hơn', 3)",
    "INSERT INTO Operator VALUES (7, '<', 'Nhỏ hơn', 3)",
    "INSERT INTO Operator VALUES (8, '=', 'Bằng', 3)",
    "INSERT INTO Operator VALUES (9, '=', 'Đúng ngày', 8)",
    "INSERT INTO Operator VALUES (10, '>=', 'Từ ngày', 8)",
    "INSERT INTO Operator VALUES (11, '<=', 'Đến ngày', 8)",
};

// Text that compares as the library's does: case-blind, Vietnamese included.
QString caseBlindText(const QSqlDatabase &db)
{
    switch (db.driver()->dbmsType()) {
    case QSqlDriver::PostgreSQL: return QStringLiteral("CITEXT");
    case QSqlDriver::MySqlServer: return QStringLiteral("VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_nopad_as_ci");
    default: return QStringLiteral("TEXT COLLATE NOCASE");
    }
}

bool run(QSqlDatabase &db, const QString &sql, QString &error)
{
    QSqlQuery query(db);
    const QString text = caseBlindText(db);
    if (query.exec(zolt::DriverSql(db, QString(sql).replace(QLatin1String("{text}"), text))))
        return true;
    error = query.lastError().text() + QStringLiteral("\n") + sql;
    return false;
}

// Goods made up from kinds, makers and grades, half of the makers written
// without their accents, as clerks often type them.
bool addGoods(QSqlDatabase &db, int rows, QString &error)
{
    const QStringList kinds = {
        QStringLiteral("Bánh quy"), QStringLiteral("Cà phê"), QStringLiteral("Trà xanh"),
        QStringLiteral("Nước mắm"), QStringLiteral("Gạo"), QStringLiteral("Đường"),
        QStringLiteral("Sữa tươi"), QStringLiteral("Mì gói"), QStringLiteral("Dầu ăn"),
        QStringLiteral("Nước ngọt")};
    const QStringList makers = {
        QStringLiteral("Hảo Hạng"), QStringLiteral("Sài Gòn"), QStringLiteral("Hà Nội"),
        QStringLiteral("Da Lat"), QStringLiteral("Mien Tay"), QStringLiteral("Phu Quoc")};
    const QStringList units = {QStringLiteral("gói"), QStringLiteral("hộp"), QStringLiteral("chai"),
                               QStringLiteral("thùng"), QStringLiteral("kg")};
    QSqlQuery insert(db);
    insert.prepare(zolt::DriverSql(db, QStringLiteral("INSERT INTO Hang VALUES (?, ?, ?, ?, ?, ?)")));
    for (int n = 0; n < rows; ++n) {
        const int grade = 1 + n / int(kinds.size() * makers.size());
        insert.addBindValue(QStringLiteral("H%1").arg(n + 1, 7, 10, QLatin1Char('0')));
        insert.addBindValue(QStringLiteral("%1 %2 loại %3").arg(kinds.at(n / makers.size() % kinds.size()),
                                                               makers.at(n % makers.size())).arg(grade));
        insert.addBindValue(units.at(n % units.size()));
        insert.addBindValue(double(5000 + (n * 7919) % 495000));
        insert.addBindValue(QStringLiteral("2026-%1-%2").arg(1 + n % 12, 2, 10, QLatin1Char('0'))
                                .arg(1 + n % 28, 2, 10, QLatin1Char('0')));
        insert.addBindValue(QStringLiteral("NCC0%1").arg(1 + n % 6));
        if (!insert.exec()) {
            error = insert.lastError().text();
            return false;
        }
    }
    return true;
}

// The library's tables and first rows come from the library itself; the
// menus, their rights, the catalogue and the goods are the sample's own.
bool createTablesAndSamples(QSqlDatabase &db, int goods, QString &error)
{
    try {
        // Rows that keep a unique key from being made are the shop's to put right.
        for (const QString &row : zolt::CreateTables(db))
            std::fprintf(stderr, "%s\n", qPrintable(row));
    } catch (const zolt::Error &e) {
        error = e.description();
        return false;
    }
    db.transaction();
    for (const char *statement : SampleRows) {
        if (!run(db, QString::fromUtf8(statement), error))
            return db.rollback(), false;
    }
    QSqlQuery clerk(db);
    clerk.prepare(zolt::DriverSql(db, QStringLiteral("INSERT INTO [User]([Name], [Dec], [Password], IdGroup) VALUES (?, ?, ?, 8)")));
    clerk.addBindValue(QStringLiteral("banhang"));
    clerk.addBindValue(QStringLiteral("Nhân viên bán hàng"));
    clerk.addBindValue(zolt::EncodePassword(QStringLiteral("123")));
    if (!clerk.exec()) {
        error = clerk.lastError().text();
        return db.rollback(), false;
    }
    if (!addGoods(db, goods, error))
        return db.rollback(), false;
    if (!db.commit())
        return false;
    try {
        zolt::SeedTables(db, QStringLiteral("admin"), QStringLiteral("admin"));   // the first administrator
    } catch (const zolt::Error &e) {
        error = e.description();
        return false;
    }
    return true;
}

// A PostgreSQL server as postgresql://user:password@host:port/dbname, a
// MariaDB server as mysql://user:password@host:port/dbname (a socket folder
// as ?host=/folder for either: the MariaDB server's socket there is
// mysqld.sock), an ODBC data source as odbc:NAME, else the path of an
// SQLite file.
QSqlDatabase connectionTo(const QString &database)
{
    const QUrl url(database);
    const bool postgreSql = url.scheme() == QLatin1String("postgresql");
    if (postgreSql || url.scheme() == QLatin1String("mysql")) {
        QSqlDatabase db = QSqlDatabase::addDatabase(postgreSql ? QStringLiteral("QPSQL") : QStringLiteral("QMYSQL"));
        const QString socketFolder = QUrlQuery(url).queryItemValue(QStringLiteral("host"));
        db.setHostName(postgreSql && !socketFolder.isEmpty() ? socketFolder : url.host());
        if (!postgreSql && !socketFolder.isEmpty())
            db.setConnectOptions(QStringLiteral("UNIX_SOCKET=%1/mysqld.sock").arg(socketFolder));
        if (url.port() > 0)
            db.setPort(url.port());
        db.setUserName(url.userName());
        db.setPassword(url.password());
        db.setDatabaseName(url.path().mid(1));
        return db;
    }
    if (database.startsWith(QLatin1String("odbc:"))) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"));
        db.setDatabaseName(database.mid(5));
        return db;
    }
    QDir().mkpath(QFileInfo(database).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(database);
    return db;
}

} // namespace

QSqlDatabase openDemoDatabase(const QString &database, int goods, QString &error)
{
    QSqlDatabase db = connectionTo(database);
    const bool isFile = db.driverName() == QLatin1String("QSQLITE");
    const bool fileIsNew = isFile && !QFileInfo::exists(database);
    if (!db.open()) {
        error = db.lastError().text();
        return db;
    }
    // A server database whose samples were never written whole gets them again.
    const bool isNew = isFile ? fileIsNew : !db.tables().contains(QStringLiteral("hang"), Qt::CaseInsensitive);
    if (isNew && !createTablesAndSamples(db, goods, error)) {
        db.close();
        if (isFile)
            QFile::remove(database);   // no half-made database is left for the next start
    }
    return db;
}
