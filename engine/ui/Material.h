#pragma once
// Named float properties of a drawn surface ("_FadeAmount" of the veil), shared by its images.
#include <map>
#include <memory>
#include <string>

namespace mk {

class Material {
  public:
    explicit Material(std::string kind = "default") : kind(std::move(kind)) {}
    std::string kind; // "default", or "dissolve" for a veil that dissolves by "_FadeAmount"
    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    float getFloat(const std::string& name, float fallback = 0) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    bool hasFloat(const std::string& name) const { return floats_.count(name) != 0; }

  private:
    std::map<std::string, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace mk
