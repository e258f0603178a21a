// zel-host: a small reference host that loads the plug-in the way a host application does
// and shows what it makes of a folder of logger files.
#include "zel-host/commands.h"
#include "zel-host/host_error.h"
#include "zel-host/loaded_plugin.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

using namespace zel_host;

// A station name becomes part of the output file names: letters, digits and "-", as in the
// names the host gives.
const CLI::Validator station_name(
    [](std::string &text) -> std::string {
        // The ranges are spelled out, so the answer does not depend on the locale, and the bytes
        // of accented letters are refused: "ST-1" fits, "ST_1" does not.
        const auto fits = [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
        };
        // all_of is true for an empty text, so that case needs its own test.
        if (text.empty() || !std::all_of(text.begin(), text.end(), fits))
            return fmt::format("a station name of letters, digits and \"-\" (it is part of the output names), got \"{}\"",
                               text);
        // To CLI11 an empty result means that the value is accepted; other text is the error
        // message.
        return "";
    },
    "");

// A count of 1 or more, said plainly when it is not one.
const CLI::Validator positive_count(
    [](std::string &text) -> std::string {
        int value = 0;
        // from_chars takes no leading blanks or plus sign and reports a number too large for int
        // as an error. It stops at the first character that does not fit, so the end has to be
        // compared too: "3x" yields 3 but ends before the x, and is refused. "0" and "-2" are read
        // whole and fail on value < 1.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < 1)
            return fmt::format("expected a whole number of 1 or more, got \"{}\"", text);
        return "";
    },
    "N >= 1");

// CLI11 keeps references to the fields of o and fills them during parsing, so o must outlive the
// parse. The network and location defaults shown in the help are read here, so they must already
// be set in o.
void add_output_options(CLI::App &import, OutputFolders &o)
{
    import.add_option("--out", o.raw, "write each recording as NAME.bin into DIR: header block and float32 rows")
        ->type_name("DIR");
    import.add_option("--csv", o.csv, "write each recording as NAME.csv into DIR: UTC time, B in nT, E in mV")
        ->type_name("DIR");
    import.add_option("--plot", o.plot, "draw each recording as NAME.png into DIR")->type_name("DIR");
    import.add_flag("--as-delivered", o.as_delivered,
                    "CSV and plots with the values as the plug-in delivers them (B in nT/90, E in V)");
    import.add_option("--mseed", o.mseed, "write each recording as NAME.mseed into DIR: miniSEED in nT and mV")
        ->type_name("DIR");
    import.add_option("--sds", o.sds, "add the recordings to the SDS day-file archive under ROOT")
        ->option_text("ROOT");
    import.add_option("--stationxml", o.stationxml, "describe the recordings' stations and channels in FILE")
        ->option_text("FILE");
    import.add_option("--network", o.codes.network, "network code of the miniSEED and StationXML")
        ->capture_default_str();
    import.add_option("--location", o.codes.location, "location code of the miniSEED and StationXML")
        ->capture_default_str();
    import.add_flag("--force", o.force, "overwrite existing output files");
}

// The positionals are filled in the order they are added: the first bare argument is DIR, the
// later ones are FILE. As with the output options, o is bound by reference and must still exist
// when the command line is parsed.
void add_import_options(CLI::App &import, ImportOptions &o)
{
    import.add_option("DIR", o.folder, "folder of the logger files, or a single file to import from its folder")
        ->required();
    import.add_option("FILE", o.files,
                      "files to import, as paths or as names in DIR (default: all in DIR that fit the plug-in's "
                      "filter)");
    import.add_flag("--all-files", o.all_files, "offer every regular file of DIR: the plug-in knows its files by content");
    import.add_flag("--recursive", o.recursive, "search the subfolders of DIR too");
    import.add_option("--station", o.station, "the station of every recording, in place of the plug-in's")
        ->check(station_name)
        ->type_name("NAME");
    add_output_options(import, o.outputs);
    import.add_option("--timeline", o.timeline,
                      "draw one picture of all recordings: a row per station and logger, gaps and overlaps marked")
        ->type_name("FILE.png");
    import.add_flag("--json", o.json, "print the summary as JSON instead of tables");
    import.add_option("--refuse-header", o.policy.refuse_header, "refuse the N-th header block offered")
        ->check(positive_count);
    import.add_option("--refuse-samples", o.policy.refuse_samples, "refuse the N-th block of samples offered")
        ->check(positive_count);
    import.add_option("--stop-after", o.policy.stop_after, "tell the plug-in to stop after the N-th file")
        ->check(positive_count);
}

} // namespace

// Declares the command line, parses it and hands over to one command, whose result becomes the
// exit status. Subcommands take over the fallthrough setting when they are created, so it is set
// before them; it lets --plugin stand after the subcommand's name as well as before it. No
// subcommand is required at parse time, as --version does without one.
int main(int argc, char **argv)
{
    CLI::App app{"zel-host: loads the ZEL.In.Lemi plug-in like a host application and imports LEMI logger files"};
    app.require_subcommand(0, 1);
    app.fallthrough();
    std::string plugin_path = default_plugin_path();
    app.add_option("--plugin", plugin_path, "the plug-in to load")->capture_default_str();
    bool version = false;
    app.add_flag("--version", version, "print the versions of zel-host and of the plug-in, and exit");

    // The returned pointers belong to app; after parsing, each converts to true if its subcommand
    // was given.
    CLI::App *info = app.add_subcommand("info", "the plug-in's names, file filter, flags and interface version");
    std::vector<std::string> probe_files;
    CLI::App *probe = app.add_subcommand("probe", "whether each file is a recording, its station, start and kind");
    probe->add_option("FILE", probe_files, "files to probe")->required();
    ImportOptions import_options;
    CLI::App *import = app.add_subcommand("import", "import a folder and list its recordings");
    add_import_options(*import, import_options);

    // Parse errors and the exceptions of the commands both end here, so that a failure becomes one
    // line on standard error and exit_failed.
    try {
        app.parse(argc, argv);
        // Tested before the subcommands, so --version wins when both are given.
        if (version)
            return version_command(plugin_path);
        // With --version out of the way, a subcommand is needed after all. The exception is
        // CLI11's own, so the handler below reports it like other usage errors.
        if (app.get_subcommands().empty())
            throw CLI::RequiredError("A subcommand");
        if (*info)
            return info_command(plugin_path);
        if (*probe)
            return probe_command(plugin_path, probe_files);
        // --plugin belongs to app and not to the subcommand, so its value is copied over once
        // parsing has settled it.
        import_options.plugin_path = plugin_path;
        return import_command(import_options);
    } catch (const CLI::ParseError &e) {
        // CLI11 also throws to answer --help, with exit code 0; app.exit then prints the help text
        // and returns that code.
        if (e.get_exit_code() == 0)
            return app.exit(e);
        // Usage errors do not go through app.exit, so they get the host's own prefix and exit
        // status in place of CLI11's.
        std::fprintf(stderr, "zel-host: %s (see zel-host --help)\n", e.what());
        return exit_failed;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zel-host: %s\n", e.what());
        return exit_failed;
    }
}
