/*
 * Wraps libzip in a reader and a writer that report failures through a return value and an error
 * text. Opening lists the archive's entries once; a position in that list is also the index that
 * Read passes to libzip. The reader holds the open archive, and the memory behind it when it came
 * from bytes, until it is destroyed. The writer registers its files first, lets libzip pack them
 * on closing, and then renames the result over the target.
 */
#include "platform/storage/ZipArchive.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Cubrix {

namespace {
// Takes over the error's cleanup, so callers must not finish it again. The text is copied first
// because it belongs to the error.
std::string ZipError(zip_error_t* error) {
    const std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

// Call it before the archive is discarded, since the error lives inside it.
std::string ArchiveError(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

ZipReader::Entry Describe(zip_t* archive, zip_uint64_t index) {
    ZipReader::Entry entry;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) == 0) {
        if (stat.valid & ZIP_STAT_NAME) entry.name = stat.name;
        if (stat.valid & ZIP_STAT_SIZE) entry.size = stat.size;
        entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
    }
    // Zip marks a folder by a trailing slash, as in "maps/"; back() needs the check for an empty
    // name.
    entry.directory = !entry.name.empty() && entry.name.back() == '/';
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Unix keeps the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, whose type bits
    // 0xA000 mean a symbolic link.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX)
        entry.link = ((attributes >> 16) & S_IFMT) == S_IFLNK;
    return entry;
}
}  // namespace

struct ZipReader::Handle {
    zip_t* archive = nullptr;
    std::string bytes;  // an archive opened from memory reads from here
};

ZipReader::ZipReader(std::unique_ptr<Handle> handle) : m_handle(std::move(handle)) {
    const zip_int64_t count = zip_get_num_entries(m_handle->archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) m_entries.push_back(Describe(m_handle->archive, static_cast<zip_uint64_t>(i)));
}

// The body runs before m_handle is destroyed, so the archive lets go of the bytes while they still
// exist.
ZipReader::~ZipReader() { zip_discard(m_handle->archive); }

std::unique_ptr<ZipReader> ZipReader::OpenFile(const std::string& path, std::string& error) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = ZipError(&reason);
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    handle->archive = archive;
    return std::unique_ptr<ZipReader>(new ZipReader(std::move(handle)));
}

std::unique_ptr<ZipReader> ZipReader::OpenBytes(std::string bytes, std::string& error) {
    auto handle = std::make_unique<Handle>();
    handle->bytes = std::move(bytes);
    zip_error_t reason;
    zip_error_init(&reason);
    // The 0 leaves the buffer ours and libzip does not copy it; the bytes stay put because only
    // the pointer to the handle moves.
    zip_source_t* source = zip_source_buffer_create(handle->bytes.data(), handle->bytes.size(), 0, &reason);
    if (!source) {
        error = ZipError(&reason);
        return nullptr;
    }
    handle->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &reason);
    if (!handle->archive) {
        // A failed open leaves the source with the caller, while a successful one hands it to the
        // archive.
        zip_source_free(source);
        error = ZipError(&reason);
        return nullptr;
    }
    zip_error_fini(&reason);
    return std::unique_ptr<ZipReader>(new ZipReader(std::move(handle)));
}

std::optional<std::string> ZipReader::Read(size_t index, uint64_t maxBytes, std::string& error) {
    zip_file_t* file = zip_fopen_index(m_handle->archive, index, 0);
    if (!file) {
        error = ArchiveError(m_handle->archive);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    zip_int64_t read = 0;
    // The stored size may lie; the limit holds for what really comes out.
    while ((read = zip_fread(file, buffer, sizeof buffer)) > 0) {
        // Checked before appending: with a limit of 100000, a first chunk of 65536 fits, and a
        // second full one would make 131072 and is refused. Exactly the limit passes.
        if (bytes.size() + static_cast<uint64_t>(read) > maxBytes) {
            zip_fclose(file);
            error = "an entry is larger than allowed";
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(read));
    }
    if (read < 0) {
        error = zip_file_strerror(file);
        zip_fclose(file);
        return std::nullopt;
    }
    // Closing checks the entry's checksum.
    if (zip_fclose(file) != 0) {
        error = "an entry is damaged";
        return std::nullopt;
    }
    return bytes;
}

bool ZipWriter::Write(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
                      std::string& error) {
    const std::string temporary = path + ".tmp";
    std::error_code ignored;
    // ZIP_EXCL refuses an existing file, so a leftover from an interrupted write has to go first.
    std::filesystem::remove(temporary, ignored);
    int code = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = ZipError(&reason);
        return false;
    }
    for (const auto& [name, file] : files) {
        // A length of 0 reads the file to its end.
        zip_source_t* source = zip_source_file(archive, file.c_str(), 0, 0);
        // A successful add gives the source to the archive; a failed one, such as for a duplicate
        // name, leaves it to be freed here.
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source) zip_source_free(source);
            error = ArchiveError(archive);
            zip_discard(archive);
            return false;
        }
    }
    // The listed files are read and packed only now, so they must stay in place until this
    // returns. A failed close keeps the archive open, hence the discard.
    if (zip_close(archive) != 0) {
        error = ArchiveError(archive);
        zip_discard(archive);
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        error = renamed.message();
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace Cubrix
