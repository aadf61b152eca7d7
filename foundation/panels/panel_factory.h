#pragma once

#include <memory>

#include "foundation/panels/panel_controller_base.h"

namespace platform {
class Transform;
}

namespace Corvane::PanelManager {

class IPanelFactory {
 public:
  virtual ~IPanelFactory() = default;
  // A new view from the declaration's template, made under `parent` when given.
  virtual IPanel& Create(const PanelAttribute& meta, platform::Transform* parent = nullptr) = 0;
};

// Views from the content folder's templates.
class ResourcesPanelFactory : public IPanelFactory {
 public:
  // A missing template fails with "Not found asset in Resources for path: " and the path.
  IPanel& Create(const PanelAttribute& meta, platform::Transform* parent = nullptr) override;
};

class IPanelControllerFactory {
 public:
  virtual ~IPanelControllerFactory() = default;
  virtual std::shared_ptr<IPanelController> Create(const PanelTypeInfo& type, platform::Transform* parent = nullptr) = 0;
  template <typename M>
  std::shared_ptr<M> Create(platform::Transform* parent = nullptr) {
    return std::static_pointer_cast<M>(Create(PanelTypeInfo::Of<M>(), parent));
  }
};

// Makes the view, then the controller over it; a failure leaves no view behind.
class PanelControllerFactory : public IPanelControllerFactory {
 public:
  explicit PanelControllerFactory(std::shared_ptr<IPanelFactory> panelFactory);
  using IPanelControllerFactory::Create;
  std::shared_ptr<IPanelController> Create(const PanelTypeInfo& type, platform::Transform* parent = nullptr) override;
  IPanelFactory& PanelFactory() const { return *_panelFactory; }

 protected:
  // Builds the controller from the view and nothing else.
  virtual std::shared_ptr<IPanelController> CreateInstance(const PanelTypeInfo& type, IPanel& view);

 private:
  std::shared_ptr<IPanelFactory> _panelFactory;
};

}  // namespace Corvane::PanelManager
