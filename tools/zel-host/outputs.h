// The output folders of an import and the files of its recordings, written as the samples
// arrive: only the recording being received has files open, so memory stays the same however
// long the recordings are.
#pragma once

#include "zel-host/import_log.h"
#include "zel-host/mseed_writer.h"
#include "zel-host/recording_files.h"
#include "zel-host/sds_archive.h"
#include "zel-host/seed_codes.h"
#include "zel-host/stationxml_document.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zel_host {

struct OutputFolders {
    std::filesystem::path raw;        // --out
    std::filesystem::path csv;        // --csv
    std::filesystem::path plot;       // --plot
    std::filesystem::path mseed;      // --mseed
    std::filesystem::path sds;        // --sds: the root of a day-file archive
    std::filesystem::path stationxml; // --stationxml: one document for the import
    SeedCodes codes;                  // --network, --location
    bool force = false;
    bool as_delivered = false; // CSV and plots in the plug-in's values rather than nT and mV
};

// Creates each requested folder and checks it takes files; throws HostError.
void prepare_output_folders(const OutputFolders &folders);

// The file of this kind that a recording named `name` gets.
std::filesystem::path output_path(const OutputFolders &folders, OutputKind kind, const std::string &name);

struct WrittenFolder {
    std::filesystem::path folder;
    int files = 0;
};

struct OutputResult {
    std::vector<WrittenFolder> written; // in the order first written to
    std::vector<std::string> problems;  // one line each
    bool problems_lost = false;

    bool failed() const { return problems_lost || !problems.empty(); }
};

// Called from the host functions, so nothing here throws: a file that fails is given up with
// a problem line, and the import goes on.
class RecordingOutputs {
  public:
    // station: the station code of every recording's miniSEED and StationXML; empty for each
    // recording's own.
    explicit RecordingOutputs(const OutputFolders &folders, const std::string &station = "");

    bool wanted() const;
    // Opens the files of a recording the host accepted.
    void begin(const Recording &recording, const std::uint8_t *header_block) noexcept;
    void add(const SampleRun &run) noexcept;
    // Puts the open recording's files in place; the OutputKind bits of those written.
    unsigned finish(const Recording &recording) noexcept;
    // Writes what describes the whole import, after its last recording.
    void close() noexcept;

    const OutputResult &result() const { return result_; }

  private:
    template <typename Writer, typename... Args> void open(std::optional<Writer> &writer, Args &&...args) noexcept;
    template <typename Writer, typename Step> void attempt(std::optional<Writer> &writer, Step step) noexcept;
    template <typename Writer, typename Finish>
    unsigned place(std::optional<Writer> &writer, OutputKind kind, Finish finish) noexcept;
    void note(const char *problem, const char *hint = "") noexcept;
    void count_written(const std::filesystem::path &path);
    void begin_exchange(const Recording &recording) noexcept;
    void finish_exchange(const Recording &recording) noexcept;

    OutputFolders folders_;
    std::string station_;
    std::optional<RawWriter> raw_;
    std::optional<CsvWriter> csv_;
    std::optional<PlotWriter> plot_;
    std::optional<StreamName> streams_; // of the recording being written, when its codes are valid
    std::optional<MseedWriter> mseed_;
    std::optional<SdsWriter> sds_;
    std::optional<StationXmlDocument> document_;
    std::set<std::filesystem::path> day_files_; // counted in written once, however often appended to
    OutputResult result_;
};

} // namespace zel_host
