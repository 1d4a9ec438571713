#pragma once

#include "KfdBody.h"
#include "TempFile.h"
#include "kfd_fixtures.h"
#include "tests/kxapi/kvx/KvxFixture.h"

#include <QString>

#include <memory>

// System software and diagram files for the controller emulator of model 0x510 (target 11).
struct DeviceFrontFiles {
    // 700 bytes of system software for model 0x510, or for another model's attributes.
    static std::unique_ptr<kxapi::test::ScratchFile> firmware(char const* attributes = "0510000100120000C000")
    {
        return std::make_unique<kxapi::test::ScratchFile>(
            kxapi::test::kvxText(kxapi::test::patternBytes(700, 4), 0x40, attributes));
    }
    // The simulator's fixture diagram, made for target 11.
    static std::unique_ptr<kxapi::test::TempFile> diagram(std::uint16_t target = 11)
    {
        return std::make_unique<kxapi::test::TempFile>(
            kxapi::test::kfd_file(kxapi::test::simulator_fixture_body(target)));
    }
    template <class File>
    static QString pathOf(File const& file)
    {
        return QString::fromStdString(file->path());
    }
};
