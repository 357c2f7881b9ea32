-- PostgreSQL only
-- The purge of the oldest audit records under the program's own role, which may not delete records: the
-- function runs with its owner's rights and removes nothing but the oldest run of records dated before
-- the day, and only in a transaction that has already written the record of the purge (action 157). It
-- moves the chain's starting point to the last record removed and answers how many went.
@include audit-purge.sql
