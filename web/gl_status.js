// A library for the browser build (linked with --js-library): what SDL's GL renderer asks of WebGL.
//
// SDL checks the framebuffer's completeness every time it sets a target texture, and the game
// sets its frame target at the start of every frame. In Chromium that check is a round trip to the
// GPU process which waits until it has drawn everything sent before: the tab's thread blocks there
// for the previous frame's drawing, a wait that grows with the canvas's pixels (at pixel ratio 3 it
// took most of the frame's own CPU time). A framebuffer found complete stays complete while the
// same texture is attached to it (SDL never changes a texture's size or format after making it;
// it makes a new one), so the answer is kept per framebuffer and asked again only when another
// texture, or none, is attached.
mergeInto(LibraryManager.library, {
  $dressupCompleteFramebuffers: 'new WeakMap()',
  emscripten_glCheckFramebufferStatus__deps: ['$dressupCompleteFramebuffers'],
  emscripten_glCheckFramebufferStatus: function(target) {
    const gl = GLctx;
    // Both answered from the page's own record of bindings, with no round trip.
    const framebuffer = gl.getParameter(target === 0x8CA8 /* READ_FRAMEBUFFER */ ? 0x8CAA : 0x8CA6 /* FRAMEBUFFER_BINDING */);
    if (!framebuffer) return gl.checkFramebufferStatus(target);
    const attached = gl.getFramebufferAttachmentParameter(target, 0x8CE0 /* COLOR_ATTACHMENT0 */,
                                                          0x8CD1 /* FRAMEBUFFER_ATTACHMENT_OBJECT_NAME */);
    if (attached && dressupCompleteFramebuffers.get(framebuffer) === attached) return 0x8CD5;  // COMPLETE
    const status = gl.checkFramebufferStatus(target);
    if (status === 0x8CD5 && attached) dressupCompleteFramebuffers.set(framebuffer, attached);
    else dressupCompleteFramebuffers.delete(framebuffer);
    return status;
  },
});
