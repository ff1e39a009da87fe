#pragma once

#include "CountingFileLayer.h"
#include "FakeFileLayer.h"
#include "SystemLayerProxy.h"
#include "TempFolder.h"
#include "core/files/FileLayer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pic::test {

// A folder to fill and the file layer under test that sees it, so that the
// cases every layer must meet run on the system's, on the proxies tests
// watch it through, and on the fake that stands in for it.
class ContractFolder {
public:
    virtual ~ContractFolder() = default;
    virtual FileLayer& Layer() = 0;
    // The folder, as the layer names it.
    virtual std::string Path() const = 0;
    virtual void Write(const std::string& name, const std::string& content) = 0;
    virtual void MakeFolder(const std::string& name) = 0;
};

// A real temporary folder, seen through `layer`.
class DiskContractFolder : public ContractFolder {
public:
    explicit DiskContractFolder(FileLayer& layer) : layer_(layer) {}
    FileLayer& Layer() override { return layer_; }
    std::string Path() const override { return folder_.str(); }
    void Write(const std::string& name, const std::string& content) override {
        folder_.Write(name, content);
    }
    void MakeFolder(const std::string& name) override { folder_.MakeFolder(name); }

private:
    TempFolder folder_;
    FileLayer& layer_;
};

// The proxy is a base before the folder, so that it is made first.
template <typename Proxy> struct HeldProxy { Proxy proxy; };

// A real temporary folder, seen through a proxy of the system's layer.
template <typename Proxy>
class ProxyContractFolder final : private HeldProxy<Proxy>, public DiskContractFolder {
public:
    ProxyContractFolder() : DiskContractFolder(this->proxy) {}
};

class FakeContractFolder final : public ContractFolder {
public:
    FakeContractFolder() { layer_.folder = "/fake/DIR"; }
    FileLayer& Layer() override { return layer_; }
    std::string Path() const override { return *layer_.folder; }
    void Write(const std::string& name, const std::string& content) override {
        FakeFileLayer::Entry entry;
        entry.name = name;
        entry.content = content;
        layer_.entries.push_back(entry);
    }
    void MakeFolder(const std::string& name) override {
        FakeFileLayer::Entry entry;
        entry.name = name;
        entry.isFolder = true;
        layer_.entries.push_back(entry);
    }

private:
    FakeFileLayer layer_;
};

struct ContractLayer {
    const char* name;
    std::function<std::unique_ptr<ContractFolder>()> make;
};

inline std::vector<ContractLayer> ContractLayers() {
    return {
        {"System", [] { return std::make_unique<DiskContractFolder>(SystemFileLayer()); }},
        {"SystemLayerProxy",
         [] { return std::make_unique<ProxyContractFolder<SystemLayerProxy>>(); }},
        {"CountingFileLayer",
         [] { return std::make_unique<ProxyContractFolder<CountingFileLayer>>(); }},
        {"FakeFileLayer", [] { return std::make_unique<FakeContractFolder>(); }},
    };
}

} // namespace pic::test
