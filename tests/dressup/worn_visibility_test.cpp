
namespace dressup::test {
namespace {

// The pixels drawn only by the named slots, as a mask of the frame.
std::vector<bool> MaskOf(DressupWorld& w, const std::vector<std::string>& keep) {
    skeleton::Skeleton& sk = w.skeleton().skeleton();
    std::vector<std::shared_ptr<const skeleton::Attachment>> kept;
    for (skeleton::Slot& s : sk.Slots())
        if (std::find(keep.begin(), keep.end(), s.data->name) == keep.end()) s.attachment = nullptr;
    std::vector<unsigned char> with, without;
    w.Frames(1);
    EXPECT_TRUE(w.graphics().ReadFrame(with));
    for (const std::string& name : keep)
        if (skeleton::Slot* s = sk.FindSlot(name)) s->attachment = nullptr;
    w.Frames(1);
    EXPECT_TRUE(w.graphics().ReadFrame(without));
    std::vector<bool> mask(with.size() / 4);
    for (size_t i = 0; i < mask.size(); ++i)
        for (int k = 0; k < 4; ++k)
            if (std::abs(int(with[i * 4 + size_t(k)]) - int(without[i * 4 + size_t(k)])) > 8) mask[i] = true;
    return mask;
}

// Pieces of the mask larger than a speck (8-connected).
int Pieces(const std::vector<bool>& mask, int width) {
    std::vector<bool> seen(mask.size());
    int pieces = 0;
    for (size_t start = 0; start < mask.size(); ++start) {
        if (!mask[start] || seen[start]) continue;
        int size = 0;
        std::vector<size_t> stack{start};
        seen[start] = true;
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            ++size;
            const int x = int(i % size_t(width)), y = int(i / size_t(width));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || nx >= width || ny < 0 || size_t(ny) * size_t(width) >= mask.size()) continue;
                    const size_t j = size_t(ny) * size_t(width) + size_t(nx);
                    if (mask[j] && !seen[j]) seen[j] = true, stack.push_back(j);
                }
        }
        pieces += size >= 20;
    }
    return pieces;
}

// Two slots of one garment meet at a joint in every pose: the pants' seat and legs drawn alone are
// one piece of cloth, never a seat and two legs with a gap at the hips.
TEST(WornVisibility, TrouserLegsStayJoinedToTheSeatInEveryPose) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    const auto& pants = w.dm()->equipData[DM::Pants];
    const auto& poses = w.dm()->equipData[DM::Pose];
    for (int p = 0; p < int(pants.size()); ++p) {
        if (pants[size_t(p)].DesignIndex() != p || pants[size_t(p)].Id() == 13003) continue;  // 13003 has no legs
        for (int q = 0; q < int(poses.size()); ++q) {
            gm.currentMainMenu = DM::Pants;
            gm.ChangeEquip(p);
            gm.ChangeMenu(DM::Pose);
            gm.ChangeEquip(q);
            w.Frames(40);
            const std::vector<bool> mask = MaskOf(w, {"pants", "pants_leg_L", "pants_leg_R"});
            EXPECT_EQ(Pieces(mask, 720), 1) << pants[size_t(p)].Id() << " in pose " << poses[size_t(q)].Id();
            gm.ChangeMenu(DM::Pants);
        }
    }
}

}  // namespace
}  // namespace dressup::test
