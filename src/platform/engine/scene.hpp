// A loaded scene: the objects it owns, in creation order.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace br {

class GameObject;

class Scene {
public:
    Scene(int index, std::string name) : index_(index), name_(std::move(name)) {}
    int index() const { return index_; }
    const std::string& name() const { return name_; }
    std::vector<std::shared_ptr<GameObject>>& objects() { return objects_; }
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

private:
    int index_;
    std::string name_;
    std::vector<std::shared_ptr<GameObject>> objects_;
};

}  // namespace br
