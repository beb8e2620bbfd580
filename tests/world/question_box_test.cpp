// The question box as it comes into being: the record it copies, the shuffle, the measure that
// sizes it, the one-box latch, and the debug key F6 that opens one without a door.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "level/population/population_fixture.h"
#include "runtime/encoding.h"
#include "runtime/input.h"
#include "runtime/random.h"
#include "runtime/temp_folders.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "world/obj_drawquestion.h"
#include "world/question_file_texts.h"

namespace {

// 117 is 0x75, the virtual key code of F6 on Windows.
constexpr int vk_f6 = 117;

class QuestionBoxTest : public PopulationTest {
protected:
    void SetUp() override {
        PopulationTest::SetUp();
        build_and_settle(3189619536);
    }

    // Question files of one entry each: these five texts.
    void put_question(const std::vector<std::string>& texts) {
        // With one entry in each file the pick can only be entry 0, so the texts of a box are
        // known without scripting the random draws.
        for (size_t l = 0; l < 5; ++l)
            TempFolders::put(folders_.program(file_name(l)), ini_text(l, gm::base64_encode(list_text({texts[l]}))));
    }

    // Clears dont_display_me first, since a 1 there makes a new box remove itself at once. Callers
    // check the result for null before they use the box.
    obj_drawquestion* open_box() {
        myglobal.dont_display_me = 0;
        return gm::find<obj_drawquestion>(open_question_box());
    }

    // Holds the key for one frame. The release is fed after that frame, so a second call in a row
    // is a new press and not the same key held on.
    static void press(int vk) {
        gm::feed_key_down(vk);
        gm::step_frame();
        gm::feed_key_up(vk);
    }

    TempFolders folders_;
};

}  // namespace

// Four answers have 4! = 24 orders, so 480 boxes give about 20 of each, and a missing order points
// to the shuffle rather than to chance. The right answer should come about 480 / 4 = 120 times in
// each place; the bound of 80 leaves room for an uneven run.
TEST_F(QuestionBoxTest, TheAnswersComeInEveryOrderWithTheRightOneMarked) {
    put_question({"Q", "right", "w1", "w2", "w3"});
    std::map<std::string, int> orders;
    int right_at[5] = {};
    for (int i = 0; i < 480; ++i) {
        obj_drawquestion* box = open_box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->q, "Q");
        EXPECT_EQ(box->a1, "right");
        int ones = 0;
        for (size_t n = 1; n <= 4; ++n) {
            // The mark in ca has to move with its text: one mark in each box, on the right answer,
            // while a1 keeps that answer unshuffled.
            if (box->ca[n] == 1) {
                ++ones;
                EXPECT_EQ(box->a[n], "right");
                ++right_at[n];
            }
        }
        EXPECT_EQ(ones, 1);
        ++orders[box->a[1] + box->a[2] + box->a[3] + box->a[4]];
        gm::instance_destroy(box->id);
    }
    EXPECT_EQ(orders.size(), 24u);
    for (size_t n = 1; n <= 4; ++n) EXPECT_GT(right_at[n], 80) << n;
}

TEST_F(QuestionBoxTest, TheLongestLineSizesTheBox) {
    struct measure_case {
        std::vector<std::string> texts;   // no files: the tampering set
        gm::real largest;
    };
    const std::string w = "Someone has been tampering with the questions";
    // Two answers side by side count with one added between them: 45 + 45 + 1 = 91, 0 + 0 + 1 = 1
    // and 5 + 5 + 1 = 11. Each sum is more than the length of its question.
    const measure_case cases[] = {
        {{w, w, w, w, w}, 91},
        {{"", "", "", "", ""}, 1},
        {{"ab", "right", "wrong", "x", "y"}, 11},
    };
    for (const measure_case& c : cases) {
        put_question(c.texts);
        obj_drawquestion* box = open_box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->largest_number, c.largest);
        gm::instance_destroy(box->id);
    }
    // A missing file: the warning set, 45-byte question against 37 + 39 + 1 for the answers.
    std::filesystem::remove(folders_.program(file_name(0)));
    // This box only meets the missing file: that sets tampering and gives the warning five times
    // over. The fixed set measured below comes with the next box.
    open_box();
    myglobal.dont_display_me = 0;
    gm::instance_destroy(obj_index::obj_drawquestion);
    const obj_drawquestion* box = open_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->largest_number, 77);
    EXPECT_EQ(box->a1, "Looks like your gonna have to restart");
}

TEST_F(QuestionBoxTest, ABoxMadeWhileOneStandsRemovesItselfAndChangesNothing) {
    put_question({"first", "a", "b", "c", "d"});
    obj_drawquestion* box = open_box();
    ASSERT_NE(box, nullptr);
    const gm::real largest = box->largest_number;
    put_question({"a much longer second question", "e", "f", "g", "h"});
    myglobal.picked_correct_answer = 1;
    // An equal count afterwards shows that the second box neither picked an entry nor shuffled.
    const uint64_t draws = gm::random_draw_count();
    // Calls open_question_box directly, since open_box would clear the latch that this test relies
    // on.
    const int second = open_question_box();
    EXPECT_FALSE(gm::instance_exists(second));
    EXPECT_EQ(box->q, "first");
    EXPECT_EQ(box->largest_number, largest);
    EXPECT_EQ(myglobal.question, "first");
    EXPECT_EQ(myglobal.picked_correct_answer, 1);
    EXPECT_EQ(gm::random_draw_count(), draws);
}

TEST_F(QuestionBoxTest, F6OpensADoorlessBoxOnlyWhileNoneOfItsOwnStands) {
    put_question({"Q", "right", "w1", "w2", "w3"});
    press(vk_f6);
    auto* box = gm::first_of<obj_drawquestion>(obj_index::obj_drawquestion);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->instance_created_me, 0);
    EXPECT_EQ(myglobal.displaying, 1);
    const int box_id = box->id;
    press(vk_f6);
    EXPECT_EQ(gm::instance_number(obj_index::obj_drawquestion), 1);
    EXPECT_EQ(gm::instance_find(obj_index::obj_drawquestion, 0), box_id);

    // A box that closes frees the key; one that the latch removes at once leaves it free.
    gm::instance_destroy(box_id);
    myglobal.displaying = 0;
    myglobal.dont_display_me = 1;
    press(vk_f6);
    EXPECT_FALSE(gm::instance_exists(obj_index::obj_drawquestion));
    EXPECT_EQ(myglobal.displaying, 0);
    myglobal.dont_display_me = 0;
    press(vk_f6);
    EXPECT_TRUE(gm::instance_exists(obj_index::obj_drawquestion));
}
