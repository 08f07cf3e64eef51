// The register through a sale as the cashier sees it, drawn offscreen (software GL): the customer's
// products on the counter, the change panel with the total and the payment, the error sign for
// wrong change and the success sign. The PNGs land in <build>/checkout_look (or
// $VELLMORA_CHECKOUT_LOOK_DIR); the test checks that the signs show where the cashier looks, red
// for the error and green for the sale.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/checkout_counter.h"
#include "../support/engine_fixture.h"
#include "../support/hud_probe.h"
#include "../support/render_scene.h"
#include "content/store/fitting_materials.h"
#include "content/store/store_parts.h"
#include "engine/platform/platform_module.h"
#include "engine/platform/screenshot.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;
using testing_support::FixtureCustomer;

namespace {

std::filesystem::path lookDir() {
    if (const char* dir = std::getenv("VELLMORA_CHECKOUT_LOOK_DIR")) return dir;
    return std::filesystem::path(VELLMORA_BINARY_DIR) / "checkout_look";
}

struct Tint {
    int red = 0, green = 0; ///< strongly red and strongly green pixels
};

/// How many strongly red and strongly green pixels the picture has around a point of
/// the world.
Tint tintAround(Engine& eng, Vec3 world, int half) {
    const Vec3 at = Camera::main()->worldToScreenPoint(world);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!eng.service<Renderer>()->readPixels(rgba, w, h)) return {};
    Tint t;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            // Rows from the bottom, as screen points count.
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            if (p[0] > 150 && p[1] < 110 && p[2] < 110) ++t.red;
            if (p[1] > 130 && p[0] < 120 && p[2] < 140) ++t.green;
        }
    std::printf("around the sign (%.0f, %.0f): %d red and %d green pixels\n", at.x, at.y, t.red,
                t.green);
    return t;
}

TEST(CheckoutLook, ASaleAtTheRegisterAsTheCashierSeesIt) {
    Camera* camera = nullptr;
    Vellmora::CashRegister* reg = nullptr;
    FixtureCustomer* customer = nullptr;
    std::vector<Ref<GameObject>> basket;
    // A corner of a shop: a floor, a wall behind the customers, the sun through a window.
    testing_support::EngineFixture town([&](Scene& s) {
        GameObject& go = s.createObject("Main Camera");
        go.setTag("MainCamera");
        camera = &go.addComponent<Camera>();
        camera->fieldOfView = 60;
        camera->farClipPlane = 50;
        testing_support::addSun(s);
        testing_support::addShape(s, "Floor", Mesh::box(),
                                  Vellmora::content::fittingMaterial(
                                      Vellmora::content::Finish::Matte, Color::rgb8(206, 196, 176)),
                                  {0, -0.05f, 0}, {8, 0.1f, 8});
        testing_support::addShape(s, "Wall", Mesh::box(),
                                  Vellmora::content::fittingMaterial(
                                      Vellmora::content::Finish::Matte, Color::rgb8(170, 186, 150)),
                                  {0, 1.5f, -2.5f}, {8, 3, 0.1f});
        testing_support::addBindings(s).givingChangeOption = Vellmora::GivingChangeOption::Both;
        testing_support::placedList(s);
        const std::vector<GameObject*> products = Vellmora::content::buildProductTemplates(s);
        // Turned so that the customers come from the wall's side.
        reg = &testing_support::placeRegister(s, {});
        reg->transform().setEulerAngles({0, 180, 0});
        GameObject& c = s.createObject("Customer");
        c.transform().setPosition({0.3f, 0, -1});
        customer = &c.addComponent<FixtureCustomer>();
        customer->pay = 50;
        for (std::size_t i : {1u, 4u, 9u}) {
            GameObject& p = instantiate(*products[i], &c.transform());
            p.getComponent<Vellmora::SellableObject>()->isAvailable = false;
            p.setActive(false);
            basket.emplace_back(p);
        }
    });
    ASSERT_NE(camera, nullptr);
    {
#if defined(__SANITIZE_ADDRESS__)
        // The software GL driver keeps a few small blocks of its own for the process's life.
        __lsan::ScopedDisabler driverAllocations;
#endif
        ASSERT_TRUE(installOffscreenRenderer(*town.eng, 1280, 720))
            << "no offscreen GL context (Mesa's EGL surfaceless platform is needed)";
        town.frames(1);
    }
    // The cashier's eyes, behind the counter, looking down at the keypad's side.
    camera->transform().setPosition(reg->pointPlayerStand->transform().position() +
                                    Vec3{0, 1.6f, 0});
    camera->transform().lookAt(reg->transform().transformPoint({0.2f, 1.0f, -0.1f}));

    const std::filesystem::path dir = lookDir();
    std::filesystem::create_directories(dir);
    const auto shoot = [&](const char* name) {
        town.frames(3);
        const std::string png = (dir / (std::string(name) + ".png")).string();
        ASSERT_TRUE(saveScreenshot(*town.eng, png)) << png;
        std::printf("checkout view %-12s %s\n", name, png.c_str());
    };
    // Time passes without drawing (software GL is slow); only the shots are drawn.
    const auto wait = [&](double seconds) {
        camera->setEnabled(false);
        town.seconds(seconds);
        camera->setEnabled(true);
    };
    const auto later = [&] { wait(0.3); };
    const Vec3 sign = reg->Sprite_Wrong->transform().position();

    reg->PutProductsYouGrabbed(*customer, basket);
    shoot("put_down");
    reg->Scan(*basket[0]->getComponent<Vellmora::SellableObject>());
    wait(0.2);
    shoot("gliding");
    for (const auto& p : basket)
        reg->Scan(*p->getComponent<Vellmora::SellableObject>());
    wait(0.6);
    shoot("change_due");
    const Tint before = tintAround(*town.eng, sign, 50);

    const int due = reg->CustomerPaid - reg->TotalPrice;
    later();
    reg->AddBanknote(10);
    later();
    reg->Click_Button_Keyboard(1);
    later();
    reg->Click_Button_Process();
    shoot("wrong_change");
    const Tint wrong = tintAround(*town.eng, sign, 50);
    EXPECT_GT(wrong.red, before.red + 1500) << "the cross shows red where the cashier looks";

    wait(1.1);
    later();
    reg->Click_Button_Remove();
    later();
    reg->Click_Button_Remove();
    later();
    reg->Click_Button_Remove();
    for (char d : std::to_string(due)) {
        later();
        reg->Click_Button_Keyboard(d - '0');
    }
    shoot("right_change");
    later();
    reg->Click_Button_Process();
    shoot("sold");
    const Tint sold = tintAround(*town.eng, sign, 50);
    EXPECT_GT(sold.green, before.green + 1500) << "the tick shows green where the cashier looks";
}

} // namespace
