# zsh -f packaging/zsh-complete-words.zsh FPATH_DIR LINE: what zsh's
# completion, its functions from FPATH_DIR, offers for LINE (its last word
# being completed), one a line, sorted. An interactive zsh in a pseudo-
# terminal is typed LINE and Tab, as a user types them.
zmodload zsh/zpty
out=$(mktemp) done=$out.done
zpty z zsh -f -i
zpty -w z "PS1=''; fpath=($1 \$fpath); autoload -Uz compinit; compinit -u -D"
# Each compadd notes the words that match, asked of the builtin without
# adding them (-O), from its arguments less the arrays -D, -O and -A name.
zpty -w z "compadd() { local -a hits opts; opts=(\"\$@\"); local -i i; for ((i = 1; i <= \$#opts; i++)); do [[ \$opts[i] == -[DOA] ]] && { opts[i,i+1]=(); ((i--)) }; done; builtin compadd -O hits \"\${opts[@]}\"; print -rl -- \$hits >> $out; builtin compadd \"\$@\" }"
# Typed only once the shell is at its prompt: zsh drops what was typed ahead
# of its line editor.
zpty -w z "print > $out.ready"
for i in {1..1200}; do
    [[ -e $out.ready ]] && break
    sleep 0.05
done
zpty -w -n z "$2"$'\t'
zpty -w -n z $'\C-u'"print > $done"$'\n'
for i in {1..1200}; do
    [[ -e $done ]] && break
    sleep 0.05
done
zpty -d z
[[ -e $done ]] || { print -u2 "zsh gave no completion for: $2"; exit 1 }
sort -u $out | sed "/^$/d"
rm -f $out $done $out.ready
