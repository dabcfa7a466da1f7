// velk-newdb [PATH]: makes the supplied database (every table, the lookup rows, the district
// office's district and first block, and the first user) at PATH, by default where the programs
// look for it. It never overwrites a file, and an interrupted run leaves nothing behind.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "core/schema/paths.h"
#include "core/schema/supplied.h"
#include "core/schema/terminal.h"
#include "platform/os/os.h"

namespace {

using velk::schema::FirstUser;

using velk::schema::FirstOffice;

// The stream is a parameter so that requested help goes to standard output, while the same text
// after a mistake goes to standard error.
void usage(std::ostream& out) {
    out << "usage: velk-newdb [--district CODE=NAME] [--block CODE=NAME] [--name FULLNAME]\n"
           "                  [--user USERNAME] [--password-stdin] [PATH]\n"
           "Makes a new database at PATH (default: " << velk::schema::defaultDatabasePath()
        << ")\nfor one district office: its district and the district's first block (codes of\n"
           "two characters), and the first user, designation Sadministrator, holding every\n"
           "permission. Without the options it asks for these on the terminal.\n"
           "--password-stdin reads the password from the first line of standard input.\n";
}

// "CODE=NAME" taken apart at its first "=".
bool splitCodeName(const std::string& v, std::string& code, std::string& name) {
    // Only the first "=" divides, so "01=A=B" gives the code "01" and the name "A=B". Without any
    // "=" the two outputs are left untouched. Empty halves pass here and are left to the caller's
    // checks.
    const auto eq = v.find('=');
    if (eq == std::string::npos) return false;
    code = v.substr(0, eq);
    name = v.substr(eq + 1);
    return true;
}

using velk::schema::readLine;

// Reads a line from the terminal without showing what is typed.
std::optional<std::string> readSecret(const char* prompt) { return velk::schema::askUnseen(prompt); }

// Asks until the answer passes `check` (which returns the complaint, or nothing).
template <class Check>
std::optional<std::string> ask(const char* prompt, Check check) {
    // Leaves in two ways: with an answer that passed the check, or with nullopt at end of input,
    // which callers take as giving up. An empty line is an answer like any other and goes to the
    // check.
    for (;;) {
        std::cout << prompt << std::flush;
        auto line = readLine(std::cin);
        if (!line) {  // end of input: leave the shell's prompt on a line of its own
            std::cout << "\n";
            return std::nullopt;
        }
        if (auto problem = check(*line)) {
            std::cerr << *problem << "\n";
            continue;
        }
        return line;
    }
}

std::optional<std::string> problemOf(const FirstUser& u) { return velk::schema::checkFirstUser(u); }

}  // namespace

// Works in a fixed order: options, target, missing details, the check of the whole user, then the
// file, so nothing is written before every answer is in. Returns 0 when the database was made or
// help was asked for, 2 for a command line that cannot be used, and 1 for a refused value, an
// ended input or a failed creation.
int main(int argc, char** argv) {
    std::optional<std::string> name, user, path;
    // Code and name of a district or block are set together, so the tests below look at the code
    // alone.
    std::optional<std::string> distCode, distName, blockCode, blockName;
    bool passwordStdin = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that stands last without its value fails this test and falls through to the
        // unknown-option branch, which returns 2.
        if ((a == "--name" || a == "--user") && i + 1 < argc) {
            (a == "--name" ? name : user) = argv[++i];
        } else if ((a == "--district" || a == "--block") && i + 1 < argc) {
            std::string code, label;
            if (!splitCodeName(argv[++i], code, label)) {
                std::cerr << "velk-newdb: " << a << " takes CODE=NAME, for example " << a
                          << (a == "--district" ? " 01=Bankura" : " 01=Onda") << ".\n";
                return 2;
            }
            const char* what = a == "--district" ? "district" : "block";
            // Checked while the arguments are read, so a bad code ends the run before any question
            // is asked. The --name and --user values are not checked until the whole user is.
            if (auto problem = velk::schema::checkOfficeCode(code, what)) {
                std::cerr << "velk-newdb: " << *problem << "\n";
                return 1;
            }
            if (auto problem = velk::schema::checkOfficeName(label, what)) {
                std::cerr << "velk-newdb: " << *problem << "\n";
                return 1;
            }
            (a == "--district" ? distCode : blockCode) = code;
            (a == "--district" ? distName : blockName) = label;
        } else if (a == "--password-stdin") {
            passwordStdin = true;
        } else if (a == "-h" || a == "--help") {
            usage(std::cout);
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "velk-newdb: unknown option " << a << "\n";
            usage(std::cerr);
            return 2;
        } else if (!path) {
            path = a;
        } else {
            usage(std::cerr);
            return 2;
        }
    }
    const std::string target = path ? *path : velk::schema::defaultDatabasePath();
    // An early look that spares the user the questions when the file is already there. It does not
    // settle the matter, since a file can still appear while the questions are being answered; the
    // FileExists handler below covers that.
    if (std::filesystem::exists(velk::os::fromUtf8(target))) {
        std::cerr << "velk-newdb: " << target << " already exists; it is left as it is.\n";
        return 1;
    }
    // Standard input carries the password in this mode, so a prompt for a missing detail would
    // read the password line as its answer.
    if (passwordStdin && (!name || !user || !distCode || !blockCode)) {
        std::cerr << "velk-newdb: --password-stdin needs --district, --block, --name and --user.\n";
        return 2;
    }

    // The district office first: the first login chooses its district and block.
    auto codeOf = [](const char* what) {
        // The inner lambda copies the pointer, so it stays usable after codeOf returns; the text
        // it points to is a string literal, which lasts for the whole run.
        return [what](const std::string& v) { return velk::schema::checkOfficeCode(v, what); };
    };
    auto nameOf = [](const char* what) {
        return [what](const std::string& v) { return velk::schema::checkOfficeName(v, what); };
    };
    if (!distCode) {
        // The assignment inside the condition stores the answer and tests it at once; an empty
        // optional means the input ended, and the run stops with 1.
        if (!(distCode = ask("District code of this office (two characters, e.g. 01): ", codeOf("district"))))
            return 1;
        if (!(distName = ask("District name: ", nameOf("district")))) return 1;
    }
    if (!blockCode) {
        if (!(blockCode = ask("Code of a first block of the district (two characters): ", codeOf("block"))))
            return 1;
        if (!(blockName = ask("Block name: ", nameOf("block")))) return 1;
    }

    // Each detail is checked on its own, with the others standing in as acceptable.
    FirstUser u{"x", "x", "x"};
    // Each of these lambdas works on a copy of u, so an answer on trial never spoils the
    // placeholders that the next check relies on.
    auto nameProblem = [&](const std::string& v) { FirstUser t = u; t.name = v; return problemOf(t); };
    auto userProblem = [&](const std::string& v) { FirstUser t = u; t.userName = v; return problemOf(t); };
    auto passwordProblem = [&](const std::string& v) { FirstUser t = u; t.password = v; return problemOf(t); };

    if (!name && !(name = ask("Full name of the first user: ", nameProblem))) return 1;
    if (!user && !(user = ask("User name (letters only): ", userProblem))) return 1;
    std::optional<std::string> secret;
    if (passwordStdin) {
        secret = readLine(std::cin);
        if (!secret) {
            std::cerr << "velk-newdb: no password on standard input.\n";
            return 1;
        }
    } else {
        // Tested once before the loop, so a run without a terminal gets advice about
        // --password-stdin instead of a prompt.
        if (!velk::os::stdinIsTerminal()) {
            std::cerr << "velk-newdb: no terminal to ask for the password; use --password-stdin.\n";
            return 1;
        }
        // A refused password and a mismatch both start again from the first prompt, so a pair
        // counts only when both entries were typed in the same round. End of input at either
        // prompt gives up.
        for (;;) {
            secret = readSecret("Password (letters only, at most 8): ");
            if (!secret) return 1;
            if (auto problem = passwordProblem(*secret)) {
                std::cerr << *problem << "\n";
                continue;
            }
            auto again = readSecret("The password again: ");
            if (!again) return 1;
            if (*again == *secret) break;
            std::cerr << "The two passwords differ; please give it again.\n";
        }
    }

    // All three optionals hold a value by now, because every path that left one empty has already
    // returned.
    const FirstUser first{*name, *user, *secret};
    // For --name, --user and a password from standard input this is the first check; for typed
    // answers it repeats the check on the real values together.
    if (auto problem = problemOf(first)) {
        std::cerr << "velk-newdb: " << *problem << "\n";
        return 1;
    }
    const FirstOffice office{*distCode, *distName, *blockCode, *blockName};
    try {
        // Ctrl+C, a closed terminal or a kill while the file is made waits until it is whole
        // or gone, so that no half-made file (with the user's hash) stays behind.
        const velk::os::StopsHeld held;
        velk::schema::makeSuppliedDatabase(target, first, office);
    } catch (const velk::schema::FileExists&) {
        // Reached when the file appeared after the early test, so the answer and the exit code are
        // the same as there.
        std::cerr << "velk-newdb: " << target << " already exists; it is left as it is.\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "velk-newdb: the database could not be made: " << e.what() << "\n";
        return 1;
    }
    std::cout << "Made " << target << " for the district " << office.districtName << " ("
              << office.districtCode << "), block " << office.blockName << " (" << office.blockCode
              << "), with the user " << first.userName << ".\n";
    return 0;
}
