// The guard every save that writes several rows, or reads a serial, a code or a balance and
// then writes from it, runs under: the write lock is taken at construction (BEGIN IMMEDIATE,
// or a savepoint inside an open transaction), so no other program issues the same code or
// computes from the same old balance in between; commit() makes the work stand, and every
// other way out (a refusal that returns early, an exception) rolls it back.
#pragma once

#include <memory>

#include "platform/db/db.h"

namespace velk::db {

class Transaction {
public:
    explicit Transaction(Connection& conn) : conn_(&conn) { conn_->beginTrans(); }
    explicit Transaction(const std::shared_ptr<Connection>& conn) : Transaction(*conn) {}
    ~Transaction() {
        if (conn_) {
            try {
                conn_->rollbackTrans();
            } catch (...) {  // a destructor must not throw; the connection reports the next use
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        Connection* c = conn_;
        conn_ = nullptr;  // the destructor has nothing left to do, whatever happens below
        try {
            c->commitTrans();
        } catch (...) {
            // A commit the file refuses (another program still reading when the busy timeout
            // runs out) leaves the transaction open: undo it rather than keep the write lock.
            try {
                c->rollbackTrans();
            } catch (...) {
            }
            throw;
        }
    }
    void rollback() {
        Connection* c = conn_;
        conn_ = nullptr;
        if (c) c->rollbackTrans();
    }
    bool active() const { return conn_ != nullptr; }

private:
    Connection* conn_;
};

}  // namespace velk::db
