// SPDX-License-Identifier: MIT
// zolt-migrate: brings a shop's data from the old platform's Vietnamese
// encodings (TCVN3, VNI-Windows) to Unicode, in place or into another database.

#include "ColumnScan.h"
#include "InPlaceConversion.h"
#include "Language.h"
#include "MigrateReport.h"
#include "Progress.h"
#include "TableCopy.h"

#include "UnicodeFont.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace zolt;
using namespace zolt::migrate;

namespace {

// What the tool's exit says; written in the guide.
enum Exit { Done = 0, WrongUsage = 1, CannotOpen = 2, CopyDiffers = 3, ConversionFailed = 4 };

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

int fail(Exit code, const QString &message)
{
    QTextStream(stderr) << "zolt-migrate: " << message << '\n';
    return code;
}

struct Command {
    QString name;
    QString source;
    QString target;
    Choices choices;
    bool inPlace = false;
    QString report;
    QString font;
    int codePage = 0;
};

// Qt's help in the tool's language: its headings too.
QString helpText(const QCommandLineParser &parser)
{
    QString text = parser.helpText();
    if (SpeaksVietnamese()) {
        text.replace(QLatin1String("Usage:"), QStringLiteral("Cách gọi:"))
            .replace(QLatin1String("[options]"), QStringLiteral("[tuỳ chọn]"))
            .replace(QLatin1String("Options:"), QStringLiteral("Tuỳ chọn:"))
            .replace(QLatin1String("Arguments:"), QStringLiteral("Tham số:"));
    }
    return text;
}

void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        Say("Chuyển dữ liệu tiếng Việt mã TCVN3 (ABC) hoặc VNI-Windows sang Unicode.\n\n"
            "  scan NGUỒN              tìm mã của từng cột chữ, số dòng sẽ đổi, mẫu trước và sau\n"
            "  convert NGUỒN [ĐÍCH]    chuyển vào cơ sở dữ liệu ĐÍCH, hoặc tại chỗ với --in-place\n\n"
            "NGUỒN: tệp Access (.mdb), tệp SQLite, postgresql://người:mật-khẩu@máy:cổng/tên, odbc:TÊN-DSN;\n"
            "ĐÍCH: tệp SQLite (mới), postgresql://..., mysql://người@máy/tên (MariaDB), odbc:TÊN-DSN.\n"
            "Mã thoát: 0 xong; 1 sai cách gọi; 2 không mở được cơ sở dữ liệu; 3 bản chép khác nguồn, hoặc\n"
            "nguồn có phần không đọc được; 4 chuyển không thành (bảng đang chuyển không bị đổi).",
            "Converts Vietnamese data in TCVN3 (ABC) or VNI-Windows to Unicode.\n\n"
            "  scan SOURCE              find each text column's encoding, rows to change, samples before and after\n"
            "  convert SOURCE [TARGET]  convert into the TARGET database, or in place with --in-place\n\n"
            "SOURCE: an Access file (.mdb), an SQLite file, postgresql://user:password@host:port/name, odbc:DSN-NAME;\n"
            "TARGET: a (new) SQLite file, postgresql://..., mysql://user@host/name (MariaDB), odbc:DSN-NAME.\n"
            "Exit codes: 0 done; 1 wrong usage; 2 a database cannot be opened; 3 the copy differs from the\n"
            "source, or the source holds what could not be read; 4 the conversion failed (the table being\n"
            "converted is left unchanged)."));
    parser.addOptions({{{QStringLiteral("h"), QStringLiteral("help")}, Say("hiện trợ giúp này", "show this help")},
                       {QStringLiteral("version"), Say("hiện số phiên bản", "show the version")}});
    parser.addPositionalArgument(QStringLiteral("command"), Say("scan hoặc convert", "scan or convert"));
    parser.addPositionalArgument(QStringLiteral("source"), Say("cơ sở dữ liệu nguồn", "the source database"));
    parser.addPositionalArgument(QStringLiteral("target"), Say("cơ sở dữ liệu đích (convert)", "the target database (convert)"),
                                 QStringLiteral("[target]"));
    parser.addOptions({
        {QStringLiteral("report"), Say("ghi báo cáo vào TỆP (.csv hoặc .html)", "write the report to FILE (.csv or .html)"),
         QStringLiteral("file")},
        {QStringLiteral("table"), Say("chỉ chuyển bảng này (lặp lại được)", "convert only this table (may repeat)"),
         QStringLiteral("table")},
        {QStringLiteral("column"), Say("chỉ chuyển cột Bảng.Cột này (lặp lại được)", "convert only this Table.Column (may repeat)"),
         QStringLiteral("column")},
        {QStringLiteral("encoding"),
         Say("đọc các cột cũ theo MÃ, hoặc Bảng.Cột=MÃ: tcvn3, tcvn3-ansi, vni, vni-ansi, unicode",
             "read legacy columns as ENCODING, or Table.Column=ENCODING: tcvn3, tcvn3-ansi, vni, vni-ansi, unicode"),
         QStringLiteral("encoding")},
        {QStringLiteral("upper"), Say("Bảng.Cột gõ cho phông chữ hoa (\"*\": mọi cột)", "Table.Column typed for a capitals font (\"*\": all)"),
         QStringLiteral("column")},
        {QStringLiteral("in-place"), Say("chuyển ngay trong NGUỒN, sau khi sao lưu", "convert SOURCE itself, after a backup")},
        {QStringLiteral("font"), Say("phông Unicode thay phông TCVN3/VNI trong Options", "Unicode font to replace a TCVN3/VNI font in Options"),
         QStringLiteral("name")},
        {QStringLiteral("sample"), Say("số dòng xem để đoán mã (2000)", "rows read to guess an encoding (2000)"), QStringLiteral("rows")},
        {QStringLiteral("codepage"),
         Say("đọc chữ của tệp Access 97 theo bảng mã SỐ (mặc định: của tệp; 1252 cho chữ gõ bằng phông TCVN3/VNI)",
             "read an Access 97 file's text in code page NUMBER (default: the file's; 1252 for text typed in TCVN3/VNI fonts)"),
         QStringLiteral("number")},
    });
}

bool readCommand(const QCommandLineParser &parser, Command *command, QString *error)
{
    const QStringList args = parser.positionalArguments();
    if (args.size() < 2 || (args[0] != QLatin1String("scan") && args[0] != QLatin1String("convert"))
        || (args[0] == QLatin1String("scan") && args.size() > 2) || args.size() > 3) {
        *error = Say("cách gọi: zolt-migrate scan NGUỒN | convert NGUỒN [ĐÍCH] (xem --help)",
                     "usage: zolt-migrate scan SOURCE | convert SOURCE [TARGET] (see --help)");
        return false;
    }
    command->name = args[0];
    command->source = args[1];
    command->target = args.value(2);
    command->inPlace = parser.isSet(QStringLiteral("in-place"));
    if (command->name == QLatin1String("convert") && command->target.isEmpty() == !command->inPlace) {
        *error = Say("convert cần ĐÍCH, hoặc --in-place (không cả hai)", "convert needs a TARGET, or --in-place (not both)");
        return false;
    }
    command->report = parser.value(QStringLiteral("report"));
    command->font = parser.value(QStringLiteral("font"));
    command->choices.tables = parser.values(QStringLiteral("table"));
    command->choices.columns = parser.values(QStringLiteral("column"));
    for (const QString &column : parser.values(QStringLiteral("upper")))
        command->choices.upper.insert(column.toLower());
    for (const QString &given : parser.values(QStringLiteral("encoding"))) {
        const qsizetype eq = given.lastIndexOf(u'=');
        TextEncoding encoding;
        if (!EncodingFromName(given.mid(eq + 1), &encoding)) {
            *error = Say("không biết mã \"%1\"", "unknown encoding \"%1\"").arg(given.mid(eq + 1));
            return false;
        }
        command->choices.encodings.insert(eq < 0 ? QStringLiteral("*") : given.left(eq).toLower(), encoding);
    }
    if (parser.isSet(QStringLiteral("codepage"))) {
        command->codePage = parser.value(QStringLiteral("codepage")).toInt();
        if (command->codePage <= 0) {
            *error = Say("--codepage cần một số, ví dụ 1252", "--codepage wants a number, for example 1252");
            return false;
        }
    }
    if (parser.isSet(QStringLiteral("sample")))
        command->choices.sampleSize = std::max(1, parser.value(QStringLiteral("sample")).toInt());
    return true;
}

qint64 rowsOf(const QList<TableReport> &tables)
{
    qint64 rows = 0;
    for (const TableReport &table : tables)
        rows += table.rows;
    return rows;
}

int run(const Command &command)
{
    Database source;
    QString error;
    if (!OpenDatabase(command.source, QStringLiteral("source"), false, &source, &error, command.codePage))
        return fail(CannotOpen, error);
    if (source.engine == Engine::Access && command.inPlace) {
        return fail(CannotOpen, Say("Tệp Access không chuyển tại chỗ được: hãy chỉ ĐÍCH, một tệp SQLite mới hoặc "
                                    "một cơ sở dữ liệu PostgreSQL.",
                                    "An Access file is not converted in place: name a TARGET, a new SQLite file or "
                                    "a PostgreSQL database."));
    }
    Report report;
    report.source = source.address;
    {
        Progress progress(CountRows(source));
        report.tables = ScanDatabase(source, command.choices,
                                     [&](const QString &table, qint64 rows) { progress.add(table, rows); });
    }
    for (const TableReport &table : report.tables) {
        for (const ColumnReport &column : table.columns)
            report.notes << ColumnNotes(column);
    }
    for (const QString &unread : Unreadable(source))
        report.notes << Say("Không đọc được: ", "Not read: ") + unread;
    int exit = Done;
    if (command.name == QLatin1String("convert")) {
        const QString font = command.font.isEmpty() ? UnicodeFont() : command.font;
        Progress progress(rowsOf(report.tables));
        const RowsDone done = [&](const QString &table, qint64 rows) { progress.add(table, rows); };
        bool converted;
        if (command.inPlace) {
            converted = ConvertInPlace(source, report.tables, font, done, &report, &error);
        } else {
            Database target;
            if (!OpenDatabase(command.target, QStringLiteral("target"), true, &target, &error))
                return fail(CannotOpen, error);
            report.target = target.address;
            converted = CopyTables(source, target, report.tables, font, done, &report, &error);
        }
        if (!converted)
            exit = fail(ConversionFailed, error);
        else if (std::any_of(report.checks.begin(), report.checks.end(), [](const TableCheck &c) { return !c.same(); })
                 || !Unreadable(source).isEmpty())
            exit = CopyDiffers;   // or the source holds what could not be read
    }
    PrintReport(report, out());
    if (!command.report.isEmpty() && !WriteReport(report, command.report, &error))
        return fail(ConversionFailed, Say("không ghi được báo cáo: ", "cannot write the report: ") + error);
    return exit;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zolt-migrate"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZOLT_VERSION));
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(WrongUsage, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        out() << helpText(parser);
        return Done;
    }
    if (parser.isSet(QStringLiteral("version")))
        return out() << QCoreApplication::applicationVersion() << '\n', Done;
    Command command;
    QString error;
    if (!readCommand(parser, &command, &error))
        return fail(WrongUsage, error);
    return run(command);
}
