// A file system shim for SQLite that breaks what is written under one folder: every write fails
// as on a full disk, or one page is written as garbage (a copy that must fail its check). The
// tests run as root, for whom a read-only folder is no obstacle, so a failure is made here.
// While it lives it is the default file system of every connection opened; files elsewhere pass
// straight through to the real one.
#pragma once

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

namespace velk::testing {

class FailingVfs {
public:
    enum class Mode { DiskFull, Garbage };

    FailingVfs(std::string folder, Mode mode) : folder_(std::move(folder)), mode_(mode) {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.zName = "velk-failing";
        vfs_.pAppData = this;
        vfs_.xOpen = &FailingVfs::open;
        sqlite3_vfs_register(&vfs_, /*makeDflt=*/1);
    }
    ~FailingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    int failedWrites = 0;  // writes it refused or spoiled

private:
    struct File {
        sqlite3_file base;
        FailingVfs* owner;
        bool broken;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* self = static_cast<FailingVfs*>(vfs->pAppData);
        File* file = of(f);
        file->owner = self;
        file->broken = name && (flags & SQLITE_OPEN_MAIN_DB) &&
                       std::string(name).rfind(self->folder_, 0) == 0;
        const int rc = self->real_->xOpen(self->real_, name, file->real(), flags, outFlags);
        // SQLite calls xClose only when pMethods is set; leave it unset when the real open failed.
        f->pMethods = file->real()->pMethods ? self->methods(file->real()->pMethods) : nullptr;
        return rc;
    }

    // The real file's methods with write (and close) through this shim.
    const sqlite3_io_methods* methods(const sqlite3_io_methods* real) {
        if (!realMethods_) {
            realMethods_ = real;
            m_ = *real;
            m_.xClose = [](sqlite3_file* f) {
                sqlite3_file* r = of(f)->real();
                return r->pMethods->xClose(r);
            };
            m_.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
                sqlite3_file* r = of(f)->real();
                return r->pMethods->xRead(r, p, n, at);
            };
            m_.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
                File* file = of(f);
                sqlite3_file* r = file->real();
                if (file->broken && file->owner->mode_ == Mode::DiskFull) {
                    ++file->owner->failedWrites;
                    return SQLITE_FULL;
                }
                if (file->broken && at > 0 && at == n) {  // the second page, a table's root
                    ++file->owner->failedWrites;
                    std::vector<unsigned char> garbage(static_cast<size_t>(n), 0xA5);
                    return r->pMethods->xWrite(r, garbage.data(), n, at);
                }
                return r->pMethods->xWrite(r, p, n, at);
            };
            m_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                sqlite3_file* r = of(f)->real();
                return r->pMethods->xTruncate(r, size);
            };
            m_.xSync = [](sqlite3_file* f, int flags) {
                sqlite3_file* r = of(f)->real();
                return r->pMethods->xSync(r, flags);
            };
            m_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                sqlite3_file* r = of(f)->real();
                return r->pMethods->xFileSize(r, size);
            };
            m_.xLock = [](sqlite3_file* f, int l) {
                sqlite3_file* r = of(f)->real();
                return r->pMethods->xLock(r, l);
            };
            m_.xUnlock = [](sqlite3_file* f, int l) {
                sqlite3_file* r = of(f)->real();
                return r->pMethods->xUnlock(r, l);
            };
            m_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                sqlite3_file* r = of(f)->real();
                return r->pMethods->xCheckReservedLock(r, out);
            };
            m_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                sqlite3_file* r = of(f)->real();
                return r->pMethods->xFileControl(r, op, arg);
            };
            m_.xSectorSize = [](sqlite3_file* f) {
                sqlite3_file* r = of(f)->real();
                return r->pMethods->xSectorSize(r);
            };
            m_.xDeviceCharacteristics = [](sqlite3_file* f) {
                sqlite3_file* r = of(f)->real();
                return r->pMethods->xDeviceCharacteristics(r);
            };
            // Shared memory and memory mapping serve WAL and mmap only, neither used here.
            m_.iVersion = 1;
        }
        return &m_;
    }

    std::string folder_;
    Mode mode_;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    const sqlite3_io_methods* realMethods_ = nullptr;
    sqlite3_io_methods m_{};
};

}  // namespace velk::testing
