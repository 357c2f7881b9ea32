-- PostgreSQL only
-- A user from before the login roles has no password the server knows. The upgrade gave such a role, as
-- its password, what only the user's password gives: the hash part of the argon2id hash it was kept as,
-- and asks for a new password. At the log-on the program derives that part from the typed password, for
-- which the log-on role learns the hash's cost and salt (no secret), for such accounts alone.
SELECT set_config('search_path', current_setting('search_path') || ', pg_temp', true);
CREATE OR REPLACE FUNCTION USER_PENDING_SALT(P_NAME VARCHAR) RETURNS VARCHAR
LANGUAGE sql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
    SELECT regexp_replace(PWHASH, '[$][^$]*$', '') FROM USERS
    WHERE UPPER(NAME) = UPPER(P_NAME) AND FORCENEWPW <> 0 AND PWHASH LIKE '$argon2id$%'
$$;
REVOKE ALL ON FUNCTION USER_PENDING_SALT(VARCHAR) FROM PUBLIC;
