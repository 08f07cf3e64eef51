// The lit programs' uniforms for the fill light, ambient occluders and surface maps.
#include "engine/render/gl/gl_renderer.h"

namespace engine::gl {

// p must be the program in use, as the glUniform4fv calls write to the current one.
void GlRenderer::setSceneLightUniforms(Program& p, const CameraPass& pass) {
    const SceneLight& l = frame_.light;
    p.set("u_fillDir", fillDirectionFor(l, pass.forward));
    const Color fill = l.hasFill ? l.fillColor : Color(0, 0, 0, 0);
    p.set("u_fillColor", Vec3{fill.r, fill.g, fill.b});
    p.set("u_shadowStrength", l.shadowStrength);
    p.set("u_detailTex", 2);
    const OccluderSet& o = pass.occluders;
    p.set("u_aoCount", o.count);
    // The pointers hand GL packed floats: four to an occluder, count of them in each array.
    if (o.count > 0) {
        glUniform4fv(p.loc("u_aoMin[0]"), o.count, &o.min[0].x);
        glUniform4fv(p.loc("u_aoMax[0]"), o.count, &o.max[0].x);
    }
}

void GlRenderer::setSurfaceUniforms(Program& p, const SurfaceDetail& d, bool lit) {
    // An unlit batch gets no map even when it names one.
    const bool mapped = lit && d.detail;
    p.set("u_detail", mapped ? (frame_.light.surfaceRelief ? 2 : 1) : 0);
    p.set("u_bounce", lit ? d.bounce : 0.0f);
    if (!mapped) return;
    p.set("u_detailScale", d.scale);
    p.set("u_detailWorld", d.world ? 1 : 0);
    p.set("u_detailBump", d.bump);
    // Unit 2 is selected before texture() is called, since an upload there binds on the active
    // unit and would otherwise replace unit 0's texture.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, resources_->texture(*d.detail, frameNo_).texture);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace engine::gl
