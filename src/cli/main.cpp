// kurovane-cli: runs the window's commands without dialogs, for scripts and other tools.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/signal_stop.h"
#include "kurovane_config.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace {

const char* const kUsage =
    "Usage: kurovane-cli COMMAND [OPTIONS]\n"
    "\n"
    "  export [--wgs84] [--poix] [--force] --output SHEET INPUT...\n"
    "      Navi files (or POIX files with --poix) to one sheet file (.csv), or to an Excel\n"
    "      workbook, a GPX or a KML file when SHEET ends in .xlsx, .gpx or .kml (maps: WGS84).\n"
    "      --wgs84 shifts the coordinates from the Tokyo Datum to WGS84.\n"
    "\n"
    "  create [--model MODEL] [--mark TEXT] [--sound N] [--distance D] [--memo M]\n"
    "         [--reading TEXT] [--force] SHEET\n"
    "      One POIX file per data row of SHEET (.csv in Shift_JIS or UTF-8, .xls, .xlsx, .ods,\n"
    "      .gpx, .kml, .kmz) into SHEET's folder navdatdr/poix/.\n"
    "      MODEL: インターナビA (default), インターナビB, インターナビC, アルパイン, ＷＧＳ８４, or\n"
    "      internavi-a, internavi-b, internavi-c, alpine, wgs84. --mark: the mark used where a row\n"
    "      has none (default 0); --sound N: the model's sound numbered N (default the first);\n"
    "      --distance 100m|300m|500m (default 500m); --memo 1|2|1+2 (default 1);\n"
    "      --reading: the reading written for every name (default おーびすせっきん).\n"
    "\n"
    "  mail --from ADDR --to NAME --smtp HOST [--port N] [--range R]\n"
    "       [--security none|starttls|tls] [--user NAME] [--password-stdin] [--domain DOMAIN]\n"
    "       [--cacert FILE] [--folder DIR]\n"
    "      Mails DIR/data001.poix ... of range R (1, 1-20, 21-40, 41-60, 61-80 or 81-100;\n"
    "      default 1-20) to NAME@DOMAIN (default " KUROVANE_NAVI_MAIL_DOMAIN "), one message each,\n"
    "      through HOST (port 25 unless --port). --security starttls (port 587) or tls (port 465)\n"
    "      encrypts, verifying the server's certificate against the system's trusted ones, or\n"
    "      those in FILE with --cacert; default none. --user logs in as NAME (needs starttls or\n"
    "      tls); the password is the first line of standard input with --password-stdin, else\n"
    "      the environment variable KUROVANE_SMTP_PASSWORD, never an argument. DIR defaults to\n"
    "      navdatdr/poix beside the sheet of the last creation run, as the settings file records it.\n"
    "\n"
    "  rows SHEET\n"
    "      The comma-text lines creation will process from SHEET, in order, in UTF-8, one per\n"
    "      line (backslash, tab, CR and LF written as \\\\ \\t \\r \\n).\n"
    "\n"
    "  cells BOOK\n"
    "      Every event of the workbook reader for an .xls file, one tab-separated line each:\n"
    "      cell SheetNo Row Col rgbAttr Data / colw SheetNo Col Width / sheet SheetName.\n"
    "\n"
    "  --help      this text\n"
    "  --version   the program's version\n"
    "\n"
    "Settings file: kurovane.ini beside the kurovane program when its folder is writable,\n"
    "otherwise ~/.config/kurovane/kurovane.ini.\n"
    "\n"
    "Exit codes: 0 done, 1 failed (the message on stderr), 2 refused (an existing file\n"
    "without --force, or bad arguments). SIGINT or SIGTERM stops export, create and mail\n"
    "after the current file or row; the program then ends by that signal.\n";

} // namespace

int main(int argc, char** argv)
{
    using namespace kurovane;
    const std::map<std::string, std::function<int(const std::vector<std::string>&)>> commands = {
        {"export", RunExportCommand},
        {"create", RunCreateCommand},
        {"mail", RunMailCommand},
        {"cells", RunCellsCommand},
        {"rows", RunRowsCommand},
    };
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("kurovane-cli %s\n", KUROVANE_VERSION_STRING);
        return 0;
    }
    auto it = commands.find(command);
    if (it == commands.end()) {
        std::fprintf(stderr, "知らないコマンドです: %s\n\n%s", command.c_str(), kUsage);
        return 2;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const std::string& arg : args)
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    try {
        const int code = it->second(args);
        EndByCaughtSignal();
        return code;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%s\n\n%s", error.what(), kUsage);
        return 2;
    }
}
