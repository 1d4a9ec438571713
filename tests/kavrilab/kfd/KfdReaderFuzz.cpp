#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/AbstractComponent.h"
#include "kfd/Kfd.h"
#include "kfd/KfdReader.h"

#include <QApplication>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The items need a GUI application; one serves every input of the run.
void kfdReaderFuzzEnsureApplication()
{
    static int argc = 1;
    static char name[] = "kavrilab_kfd_reader_fuzz";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
}

} // namespace

// Any bytes as a diagram body, read as a file load reads it: into the empty top-level scene of a
// new diagram, whose items then go into that scene; the diagram deletes them all again. A body
// that cannot be read must be refused with the corrupted-file exception alone, leaving the scene
// empty.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    kfdReaderFuzzEnsureApplication();
    QByteArray const body(reinterpret_cast<char const*>(data), static_cast<int>(size));
    Diagram diagram;
    try {
        KfdReader::Result const result = KfdReader::read(body, diagram.scene());
        for (AbstractComponent* item : result.items)
            item->addToScene();
    } catch (Kfd::ExceptionFileCorrupted const&) {
        if (!diagram.scene()->components().isEmpty())
            std::abort();
    }
    KfdReader::readCompositeName(body);
    KfdReader::readDeviceType(body);
    KfdReader::readNestingDepth(body);
    return 0;
}
