#include "zel-host/outputs.h"

#include "zel-host/host_error.h"
#include "zel-host/output_file.h"
#include "zel-host/recording_files.h"

namespace zel_host {
namespace {

namespace fs = std::filesystem;

using Writer = fs::path (*)(const fs::path &, const Recording &, bool);

void write_each(OutputResult &result, const std::vector<Recording> &recordings, const fs::path &folder, bool force,
                Writer writer)
{
    if (folder.empty())
        return;
    for (const Recording &recording : recordings) {
        try {
            result.written.push_back(writer(folder, recording, force));
        } catch (const HostError &e) {
            result.problems.push_back(e.what());
        }
    }
}

} // namespace

bool wants_samples(const OutputFolders &folders)
{
    return !folders.raw.empty() || !folders.csv.empty() || !folders.plot.empty();
}

void prepare_output_folders(const OutputFolders &folders)
{
    for (const fs::path &folder : {folders.raw, folders.csv, folders.plot})
        if (!folder.empty())
            prepare_output_folder(folder);
}

OutputResult write_outputs(const std::vector<Recording> &recordings, const OutputFolders &folders)
{
    OutputResult result;
    write_each(result, recordings, folders.raw, folders.force, &write_raw_recording);
    write_each(result, recordings, folders.csv, folders.force, &write_csv_recording);
    write_each(result, recordings, folders.plot, folders.force, &write_plot_recording);
    if (!folders.plot.empty())
        finish_plots();
    return result;
}

} // namespace zel_host
